// The rate prompt: the start-up rule over many start-ups on one store, its three answers, the rating's
// event and the address five stars open.
#include <gtest/gtest.h>

#include <string>

#include "core/pref_keys.h"
#include "platform/log.h"
#include "ui/rate_this_app.h"
#include "ui/run_world.h"

namespace sledrun {
namespace {

RateThisApp& Prompt(RunWorld& w) {
  // A prompt that has been closed is inactive, and the tests still look at it afterwards, so the
  // search includes inactive objects.
  Object* o = w.scene().FindIncludingInactive("RateThisApp");
  // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
  // function that returns a reference.
  EXPECT_NE(o, nullptr);
  return *o->GetComponent<RateThisApp>();
}

bool Asking(RunWorld& w) {
  RateThisApp& r = Prompt(w);
  // Both parts are needed. After a rating the prompt's object stays on for the thanks while
  // lab_RateThis is off, and that no longer counts as asking.
  return r.gameObject().activeInHierarchy() && r.lab_RateThis->activeSelf();
}

// One start-up of the game on store, a second of it played.
struct StartUp {
  // The world keeps working on the store it is given, so the store must be declared before the
  // StartUp and outlive it. The time run here lets the prompt appear before a test looks for it.
  explicit StartUp(MemoryPreferences& store) : w(0, "en_GB", &store) { w.Seconds(0.5); }
  RunWorld w;
};

TEST(RatePrompt, ItAsksAtTheFourthStartUpThenEveryThirdAndTheCounterFollows) {
  MemoryPreferences store;
  struct Case {
    int counter;
    bool asks;
  };
  // The counter climbs 1, 2, 3. The start-up that finds a 3 asks and sets it back to 1, so the
  // next question comes after 2 and 3, at the seventh start-up.
  const Case startUps[] = {{1, false}, {2, false}, {3, false}, {1, true}, {2, false}, {3, false}, {1, true}};
  for (size_t i = 0; i < std::size(startUps); ++i) {
    // The world ends with each round of the loop while the store stays, which is what makes the
    // next round a new start-up.
    StartUp s(store);
    EXPECT_EQ(store.GetInt(PrefKeys::kRateCounter), startUps[i].counter) << "start-up " << i + 1;
    EXPECT_EQ(Asking(s.w), startUps[i].asks) << "start-up " << i + 1;
  }
}

TEST(RatePrompt, NeverEndsItForGoodAndLaterStartsTheCountAgain) {
  MemoryPreferences store;
  // A stored 3 stands for three start-ups already made, so the next one asks.
  store.SetInt(PrefKeys::kRateCounter, 3);
  {
    StartUp s(store);
    ASSERT_TRUE(Asking(s.w));
    EXPECT_TRUE(s.w.Shown(Prompt(s.w).lab_RateThis));
    s.w.TapNow("btn_RateLater");
    // Asking has already put the counter to 1, so the later control keeps that value. The two
    // silent start-ups below take it to 2 and 3, and the third asks again.
    EXPECT_EQ(store.GetInt(PrefKeys::kRateCounter), 1);
    EXPECT_FALSE(Prompt(s.w).gameObject().activeSelf()) << "the later control takes it down";
  }
  for (int i = 0; i < 2; ++i) {
    StartUp s(store);
    EXPECT_FALSE(Asking(s.w));
  }
  {
    StartUp s(store);
    ASSERT_TRUE(Asking(s.w)) << "three start-ups after later";
    s.w.TapNow("btn_RateNever");
    EXPECT_FALSE(Prompt(s.w).gameObject().activeSelf());
  }
  for (int i = 0; i < 6; ++i) {
    StartUp s(store);
    EXPECT_FALSE(Asking(s.w));
    // The stored kNever must not be counted up, or the prompt would come back after some more
    // start-ups.
    EXPECT_EQ(store.GetInt(PrefKeys::kRateCounter), RateThisApp::kNever);
  }
}

TEST(RatePrompt, FromTheKeyboardTheFocusStartsOnLaterSoAnEarlyEnterNeitherRatesNorStarts) {
  MemoryPreferences store;
  store.SetInt(PrefKeys::kRateCounter, 3);
  StartUp s(store);
  ASSERT_TRUE(Asking(s.w));
  const Vec2 centre{640, 360};
  // No focus move comes before Enter, so the press goes to whatever control the prompt focuses by
  // itself.
  s.w.input().KeyDown("return", false, centre);
  s.w.input().KeyUp("return", centre);
  s.w.Frame();
  EXPECT_EQ(store.GetInt(PrefKeys::kRateCounter), 1) << "later, not never";
  EXPECT_FALSE(Prompt(s.w).gameObject().activeSelf());
  EXPECT_EQ(s.w.g().gameState, State::menu) << "the start control under the prompt was not pressed";
}

TEST(RatePrompt, ARatingThanksLogsItsStarsEndsThePromptAndOnlyFiveStarsOpenTheAddress) {
  struct Case {
    int stars;
    const char* url;
    bool opens;
  };
  const Case cases[] = {
      {4, "https://store.example/sledrun", false},
      {5, "https://store.example/sledrun", true},
      {5, "", false},
      {0, "https://store.example/sledrun", false},
  };
  for (const Case& c : cases) {
    MemoryPreferences store;
    store.SetInt(PrefKeys::kRateCounter, 3);
    std::vector<std::string> log;
    // The sink holds a reference to log, which lives for one round of the loop. It is therefore
    // taken off again below, after the world has ended and before log goes.
    SetLogSink([&](std::string_view line) { log.emplace_back(line); });
    {
      StartUp s(store);
      RunWorld& w = s.w;
      Prompt(w).url = c.url;
      ASSERT_TRUE(Asking(w));
      // With 0 stars no star is tapped and the rate control is pressed straight away. That still
      // counts as an answer: it logs event_rate_0 and ends the prompt for good.
      if (c.stars > 0) w.TapNow(("btn_RateStar" + std::to_string(c.stars)).c_str());
      w.TapNow("btn_Rate");
      EXPECT_EQ(store.GetInt(PrefKeys::kRateCounter), RateThisApp::kNever);
      EXPECT_EQ(w.analytics().events().back(), "event_rate_" + std::to_string(c.stars)) << c.stars;
      EXPECT_EQ(w.device().openedUrls().size(), c.opens ? 1u : 0u) << c.stars << " " << c.url;
      EXPECT_FALSE(Prompt(w).lab_RateThis->activeSelf());
      // The question goes off at once, while the thanks need a moment to be fully shown.
      w.Seconds(0.2);
      EXPECT_TRUE(w.Shown(Prompt(w).lab_ThankYou));
      w.TapNow("btn_RateThanksClose");
      EXPECT_FALSE(Prompt(w).gameObject().activeSelf());
    }
    SetLogSink({});
    const bool told = std::any_of(log.begin(), log.end(), [](const std::string& l) { return l.find("no store address") != std::string::npos; });
    EXPECT_EQ(told, c.stars == 5 && !*c.url) << c.stars << " " << c.url;
  }
}

TEST(RatePrompt, ARatingBeforeTheAnalyticsAreReadyLogsNothingButStillEndsThePrompt) {
  MemoryPreferences store;
  store.SetInt(PrefKeys::kRateCounter, 3);
  RunWorld::Outside outside;
  outside.analyticsReadyAtOnce = false;
  // The world is built directly because StartUp has no way to pass the outside settings on; the
  // half second it would have run follows here.
  RunWorld w(0, "en_GB", &store, nullptr, false, outside);
  w.Seconds(0.5);
  w.TapNow("btn_RateStar3");
  w.TapNow("btn_Rate");
  // An event from before the analytics are ready is dropped. The answer itself must not depend on
  // it, so the counter and the thanks are checked as usual.
  EXPECT_TRUE(w.analytics().events().empty());
  EXPECT_EQ(store.GetInt(PrefKeys::kRateCounter), RateThisApp::kNever);
  EXPECT_TRUE(w.Active(Prompt(w).lab_ThankYou));
}

TEST(RatePrompt, TheStarControlsLightTheStarsUpToTheOneTapped) {
  MemoryPreferences store;
  store.SetInt(PrefKeys::kRateCounter, 3);
  StartUp s(store);
  RateThisApp& r = Prompt(s.w);
  // The order goes up and then down: from 5 to 1 the stars 2 to 5 must go out again, which a tap
  // that only lights stars would miss. For 3, the indices 0, 1 and 2 are lit.
  for (int k : {3, 5, 1}) {
    s.w.TapNow(("btn_RateStar" + std::to_string(k)).c_str());
    for (int i = 0; i < 5; ++i) EXPECT_EQ(r.go_stars[static_cast<size_t>(i)]->activeSelf(), i < k) << k << " " << i;
  }
}

}  // namespace
}  // namespace sledrun
