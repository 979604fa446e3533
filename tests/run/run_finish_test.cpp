// The finish line and after: the level counted at the crossing, the finish screen's timeline, continuing
// early, the next and longer level, and the extra-coins reward.
#include <gtest/gtest.h>

#include "level/finish_trigger.h"
#include "core/integrity.h"
#include "core/layers.h"
#include "core/pref_keys.h"
#include "platform/engine/box_collider.h"
#include "platform/engine/image.h"
#include "platform/engine/material.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/text.h"
#include "ui/run_world.h"

namespace sledrun {
namespace {

// Tolerance for event times: one simulation step plus a small allowance for the rounding of times
// in the event stream.
constexpr double kFrame = RunWorld::kStep + 1e-4;

// Starts a run and puts the rider just before the line, so that it crosses within a second.
void RideToTheLine(RunWorld& w) {
  w.StartRun();
  w.PlaceRider(w.level().finishPosX - 8);
  // A failed ASSERT returns from this helper only; the calling test runs on, and its later
  // failures then follow from the missed crossing.
  ASSERT_TRUE(w.RunUntil([&] { return w.g().gameState == State::finish; }, 2)) << "the rider did not cross";
}

TEST(RunFinish, CrossingTheLineCountsTheLevelAndRunsTheFinishTimelineToTheNextLevel) {
  RunWorld w(0);
  const float firstLength = w.level().finishPosX;
  // A coin record is planted first, so that the missing key after the crossing proves a removal
  // and not just that nothing was stored.
  w.prefs().SetString(PrefKeys::kCoinsArray, "0101");
  RideToTheLine(w);
  const double crossed = w.real();
  // The number goes up at the crossing, before the finish screen, while the finish event still
  // carries the level just ridden: 0 in the event, 1 in the state and the preferences.
  EXPECT_EQ(w.g().currentLevelNum, 1);
  EXPECT_EQ(w.prefs().GetInt(PrefKeys::kCurrentLevel), 1) << "saved at the crossing";
  EXPECT_FALSE(w.prefs().HasKey(PrefKeys::kCoinsArray));
  EXPECT_EQ(w.EventLines("finish", {"\"level\":0"}).size(), 1u);
  EXPECT_TRUE(w.level().finishTrigger->isFinish);

  ASSERT_TRUE(w.RunUntil([&] { return w.Shown(w.menu().scr_Main); }, 9));
  // ScreenFadeOut is expected one step after the main screen's event, so one more frame has to run
  // before the event lines are read.
  w.Frame();
  const auto builds = w.EventLines("level");
  ASSERT_EQ(builds.size(), 2u);
  EXPECT_NE(builds[1].find("\"num\":1"), std::string::npos);
  struct Mark {
    const char* what;
    double at;
    double expected;
  };
  // Offsets in seconds from the crossing. The finish screen comes at 2 and its ring takes four
  // seconds, so the fade starts at 6; it lasts one second, and the rebuild, the menu state and the
  // main screen fall at 7.
  const Mark marks[] = {
      {"game screen hidden", w.EventTime("screen", {"scr_Game", "false"}), 0},
      {"finish screen", w.EventTime("screen", {"scr_Finish", "true"}), 2},
      {"fade", w.EventTime("sequence", {"ScreenFadeIn"}), 6},
      {"next level", RunWorld::TimeOf(builds[1]), 7},
      {"main screen", w.EventTime("screen", {"scr_Main", "true"}), 7},
      {"coin label", w.LastEventTime("screen", {"scr_CoinsLabel", "true"}), 7},
      {"menu", w.LastEventTime("state", {"\"to\":\"menu\""}), 7},
      {"clearing", w.EventTime("sequence", {"ScreenFadeOut"}), 7 + RunWorld::kStep},
  };
  for (const Mark& m : marks) EXPECT_NEAR(m.at - crossed, m.expected, kFrame) << m.what;

  EXPECT_GT(w.level().finishPosX, firstLength) << "the next level is longer";
  EXPECT_FALSE(w.Active(w.menu().scr_Finish));
  EXPECT_TRUE(w.menu().go_Title->activeSelf());
  ASSERT_TRUE(w.RunUntil([&] { return !w.menu().img_FadePlane->gameObject().activeSelf(); }, 1.1));
  EXPECT_EQ(w.player().gameObject().position(), w.player().startPos);
}

TEST(RunFinish, TheRingFillsOverFourSecondsAndContinuingEarlyBuildsTheNextLevelAtOnce) {
  RunWorld w(0);
  RideToTheLine(w);
  // Two seconds pass before the finish screen opens, so after three the ring has run for one of
  // its four: 1 / 4 = 0.25.
  w.Seconds(3);
  Material& ring = *w.menu().img_LoadIndicator_Finish->material;
  EXPECT_NEAR(ring.GetFloat("_Fade"), 0.25f, 0.01f);
  w.TapNow("btn_TapToContinue");
  EXPECT_NEAR(w.EventTime("sequence", {"NextLevelCoroutine"}), w.real(), 1e-4);
  const float stopped = ring.GetFloat("_Fade");
  // The screen no longer answers: a second tap starts nothing.
  Vec2 at;
  ASSERT_TRUE(TapCentreOf(w.scene(), "btn_TapToContinue", at));
  EXPECT_FALSE(PointerOverInterface(w.scene(), at));
  // The tap came 3 s after the crossing, and 1.1 s covers the one-second fade, so the build
  // happens at about 4 s instead of 7.
  w.Seconds(1.1);
  EXPECT_EQ(w.EventLines("sequence", {"NextLevelCoroutine"}).size(), 1u);
  EXPECT_EQ(w.EventLines("level", {"\"num\":1"}).size(), 1u);
  EXPECT_FLOAT_EQ(ring.GetFloat("_Fade"), stopped);
}

TEST(RunFinish, OnlyTheRiderInARunningGameFinishes) {
  struct Case {
    const char* what;
    State state;
    int layer;
    bool finishes;
  };
  // Each refused case differs from the accepted one in a single condition, first the state, then
  // the layer, so each check is tested by itself.
  for (const Case c : {Case{"the rider in a run", State::game, Layers::kRider, true},
                       Case{"after a crash", State::gameOver, Layers::kRider, false},
                       Case{"anything else", State::game, Layers::kTouchable, false}}) {
    SCOPED_TRACE(c.what);
    RunWorld w(0);
    Object* other = w.scene().CreateObject("Other");
    other->layer = c.layer;
    auto* area = other->AddComponent<BoxCollider>();
    w.g().SetGameState(c.state);
    w.level().finishTrigger->OnTriggerEnter(*area);
    EXPECT_EQ(w.g().currentLevelNum, c.finishes ? 1 : 0);
    EXPECT_EQ(w.level().finishTrigger->isFinish, c.finishes);
    // Once per build.
    w.g().SetGameState(State::game);
    // The state is game again, so it can't be what refuses this second entry; the level must stay
    // at 1 and not reach 2.
    if (c.finishes) w.level().finishTrigger->OnTriggerEnter(*area);
    EXPECT_EQ(w.g().currentLevelNum, c.finishes ? 1 : 0);
  }
}

TEST(RunFinish, TheCoinTotalAndItsIconAreCentredTogether) {
  for (const int coins : {7, 12345}) {
    SCOPED_TRACE(coins);
    RunWorld w(0);
    w.g().playerCoins = coins;
    RideToTheLine(w);
    Text& total = *w.menu().txt_FinishCoinsVal;
    EXPECT_EQ(total.text, coins == 7 ? "7" : "12 345");
    const auto& group = *total.gameObject().parent()->GetComponent<RectTransform>();
    // With a width of zero the next check could pass on a fixed -11.5 without measuring any text.
    ASSERT_GT(total.PreferredWidth(), 0);
    // The group spans the text and the gap of 23, and moves left by half of that: a text 77 wide
    // gives -(77 + 23) / 2 = -50.
    EXPECT_FLOAT_EQ(group.anchoredPosition().x, -(total.PreferredWidth() + 23) / 2);
  }
}

TEST(RunFinish, TheExtraCoinsRewardAddsAHundredOnceAndShowsItsPopUp) {
  RunWorld w(0);
  // 950 + 100 crosses a thousand, so the labels must also gain the grouping space.
  w.g().playerCoins = 950;
  RideToTheLine(w);
  w.Seconds(2.2);
  w.gc().AddRewardedCoins();
  EXPECT_EQ(w.g().playerCoins, 1050);
  EXPECT_EQ(w.prefs().GetInt(PrefKeys::kPlayerCoins), 1050);
  EXPECT_TRUE(CoinsVerified(w.prefs()));
  EXPECT_FALSE(w.menu().btn_RewardedCoins->activeSelf()) << "earned once per finish";
  for (const Ref<Text>& t : {w.menu().txt_GameCoinsVal, w.menu().txt_MenuCoinsVal, w.menu().txt_FinishCoinsVal})
    EXPECT_EQ(t->text, "1 050");
  EXPECT_TRUE(w.Active(w.menu().scr_RewardedCoins));
  w.Seconds(0.25);
  EXPECT_TRUE(w.Shown(w.menu().scr_RewardedCoins));
  EXPECT_FLOAT_EQ(w.menu().scr_RewardedCoins->localScale().x, 1);

  // The next level closes the pop-up with a zoom and offers the reward again.
  w.TapNow("btn_TapToContinue");
  // The pop-up has finished its closing zoom by now, growing to 1.5 as it goes; the further second
  // below takes the run past the rebuild, which brings the reward control back.
  w.Seconds(0.2);
  EXPECT_FALSE(w.Active(w.menu().scr_RewardedCoins));
  EXPECT_FLOAT_EQ(w.menu().scr_RewardedCoins->localScale().x, 1.5f);
  w.Seconds(1);
  EXPECT_TRUE(w.menu().btn_RewardedCoins->activeSelf());
}

// The last level the game plays is played again after its finish: nothing past it is stored or shown.
TEST(RunFinish, TheLastLevelStaysTheLastAfterItsFinish) {
  RunWorld w(Globals::kMaxLevelNum);
  RideToTheLine(w);
  EXPECT_EQ(w.g().currentLevelNum, Globals::kMaxLevelNum);
  EXPECT_EQ(w.prefs().GetInt(PrefKeys::kCurrentLevel), Globals::kMaxLevelNum);
  ASSERT_TRUE(w.RunUntil([&] { return w.Shown(w.menu().scr_Main); }, 9));
  EXPECT_LE(w.level().roadLength, 900) << "roads stop growing at level 15";
}

}  // namespace
}  // namespace sledrun
