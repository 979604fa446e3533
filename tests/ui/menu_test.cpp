// Menu: the show and hide sequences on real time, the back-key table with its lock, pause, the sound
// setting, links and quitting.
#include "ui/menu.h"

#include <gtest/gtest.h>

#include "core/integrity.h"
#include "core/pref_keys.h"
#include "platform/engine/canvas.h"
#include "platform/engine/canvas_group.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/text.h"
#include "ui/run_world.h"

namespace sledrun {
namespace {

// A fixed step makes the fades countable: a tenth of a second is 12 frames, so half of a fade
// falls exactly on the sixth.
constexpr float kStep = 1.0f / 120.0f;

// A menu with two bare screens on a canvas; the game around it is not needed for the sequences.
class MenuSequences : public ::testing::Test {
 protected:
  MenuSequences() {
    Object* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    menu = scene.CreateObject("Menu")->AddComponent<Menu>();
    // Screen a begins on and b off, so a hide can be tried on a and a show on b without any
    // preparation.
    a = Screen(canvas, "scr_A", true);
    b = Screen(canvas, "scr_B", false);
  }
  static Object* Screen(Object* canvas, const char* name, bool active) {
    Object* o = canvas->scene().CreateObject(name, canvas);
    auto* rt = o->AddComponent<RectTransform>();
    // Anchors at opposite corners with a zero size delta make the screen fill its parent.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    o->AddComponent<CanvasGroup>();
    o->SetActive(active);
    return o;
  }
  // The result is dereferenced unchecked, so it may be used only on objects made by Screen, which
  // gives them their CanvasGroup.
  CanvasGroup& G(Object* s) { return *s->GetComponent<CanvasGroup>(); }
  void Seconds(float s) {
    // The half added before the cast rounds to the nearest whole frame, so a product just under 12
    // is not cut to 11. For example 0.05 s is 6 frames, and 0.06 s is 7.2, so 7.
    for (int i = 0, n = static_cast<int>(s / kStep + 0.5f); i < n; ++i) scene.Frame(kStep);
  }

  Scene scene;
  Menu* menu = nullptr;
  Object* a = nullptr;
  Object* b = nullptr;
};

TEST_F(MenuSequences, AShowWaitsItsDelayThenFadesInOverATenthAndOnlyThenTakesTouches) {
  scene.time().timeScale = 0;  // real time: screens move while the game is paused
  // The checks that follow run before any frame, so ShowScreen itself must switch the object on,
  // make it transparent, close it to touches and take the back-key lock.
  menu->ShowScreen(b);
  EXPECT_TRUE(b->activeSelf());
  EXPECT_EQ(G(b).alpha, 0);
  EXPECT_FALSE(G(b).interactable);
  EXPECT_FALSE(G(b).blocksRaycasts);
  EXPECT_TRUE(menu->escLocked);
  Seconds(0.1f);
  EXPECT_NEAR(G(b).alpha, 0, 0.01f) << "still waiting out the delay";
  // This makes 0.15 s in all: 12 frames of delay and 6 of the 12 fade frames, hence an opacity of
  // one half.
  Seconds(0.05f);
  EXPECT_NEAR(G(b).alpha, 0.5f, 0.01f);
  EXPECT_FALSE(G(b).interactable);
  // Seven frames where six are left of the fade, so the last one is past the end. Touches and the
  // back key come back together with full opacity.
  Seconds(0.06f);
  EXPECT_EQ(G(b).alpha, 1);
  EXPECT_TRUE(G(b).interactable);
  EXPECT_TRUE(G(b).blocksRaycasts);
  EXPECT_FALSE(menu->escLocked);
}

TEST_F(MenuSequences, AHideFadesOutAtOnceAndLeavesThePanelOffAtFullOpacity) {
  menu->HideScreen(a);
  EXPECT_FALSE(G(a).interactable);
  // A hide has no delay, so 6 frames already bring the opacity to one half. The object has to stay
  // on meanwhile, or the fade could not be seen.
  Seconds(0.05f);
  EXPECT_NEAR(G(a).alpha, 0.5f, 0.01f);
  EXPECT_TRUE(a->activeSelf());
  Seconds(0.06f);
  EXPECT_FALSE(a->activeSelf());
  // The opacity and the touches are put back once the object is off, so that a screen switched on
  // directly, without a fade, is visible and usable.
  EXPECT_EQ(G(a).alpha, 1);
  EXPECT_TRUE(G(a).interactable);
  EXPECT_FALSE(menu->escLocked);
}

TEST_F(MenuSequences, ZoomedScreensGrowFromAThirdAndLeaveHalfAgainAsLarge) {
  menu->ShowScreenZoom(b);
  EXPECT_FLOAT_EQ(b->localScale().x, 0.3f);
  EXPECT_EQ(b->localScale().z, 0);
  Seconds(0.15f);
  // After the delay the scale runs from 0.3 to 1, so halfway through it is 0.3 + 0.7 / 2 = 0.65.
  EXPECT_NEAR(b->localScale().x, 0.65f, 0.01f);
  Seconds(0.06f);
  EXPECT_FLOAT_EQ(b->localScale().x, 1);
  menu->HideScreenZoom(b);
  // Thirteen frames, one more than the twelve of the fade, take the scale from 1 to its end at 1.5
  // and switch the screen off.
  Seconds(0.11f);
  EXPECT_FALSE(b->activeSelf());
  EXPECT_FLOAT_EQ(b->localScale().x, 1.5f) << "kept until a zoomed show sets it again";
}

TEST_F(MenuSequences, ShowingAShownScreenEndsAtOnceButHidingAnOffOneStillRunsItsFade) {
  menu->ShowScreen(a);
  // A screen already on at full opacity leaves nothing to animate, so the lock is free at once,
  // without a frame run.
  EXPECT_FALSE(menu->escLocked);
  EXPECT_EQ(G(a).alpha, 1);
  // b is off at full opacity, as every hidden screen is left.
  menu->HideScreen(b);
  // The hide takes the lock even though b is off, and holds it for the usual tenth: still held
  // after 6 frames, free after 13. Code that hides an off screen must reckon with a back key that
  // does nothing for that time.
  EXPECT_TRUE(menu->escLocked);
  Seconds(0.05f);
  EXPECT_TRUE(menu->escLocked);
  EXPECT_FALSE(b->activeSelf());
  Seconds(0.06f);
  EXPECT_FALSE(menu->escLocked);
}

// The back key as a player meets it in the game.
TEST(MenuBackKey, TheTableFromEveryScreen) {
  struct Case {
    const char* what;
    // A plain function pointer is enough, as the lambdas in the table capture nothing. It brings a
    // new world to the screen the case is about; the press under test comes afterwards, in the
    // loop.
    void (*setUp)(RunWorld&);
    const char* shown;   // the screen that ends up shown
    const char* hidden;  // one that ends up off
    State state;
  };
  const Case cases[] = {
      {"main screen: the exit confirmation", [](RunWorld&) {}, "scr_ExitConfirm", "scr_Main", State::menu},
      {"exit confirmation: back to the main screen",
       [](RunWorld& w) {
         w.Back();
         // The wait outlasts the 0.2 s of a show. Without it the lock would still be held and the
         // press under test would be ignored.
         w.Seconds(0.3);
       },
       "scr_Main", "scr_ExitConfirm", State::menu},
      {"in a run: pause", [](RunWorld& w) { w.StartRun(); }, "scr_Pause", "scr_Game", State::pause},
      {"paused: back to the run",
       [](RunWorld& w) {
         w.StartRun();
         w.Back();
         w.Seconds(0.3);
       },
       "scr_Game", "scr_Pause", State::game},
      {"exit confirmation while paused: back to the pause screen",
       [](RunWorld& w) {
         w.StartRun();
         w.TapNow("btn_Pause");
         w.Seconds(0.3);
         // The two screens are swapped by hand because the back key on the pause screen resumes
         // the ride and does not lead to the exit confirmation. The state stays at pause, and that
         // is what has to send the back key to scr_Pause and not to scr_Main.
         w.menu().SetScreenActive(w.menu().scr_Pause.get(), false);
         w.menu().SetScreenActive(w.menu().scr_ExitConfirm.get(), true);
       },
       "scr_Pause", "scr_ExitConfirm", State::pause},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunWorld w(0);
    c.setUp(w);
    w.Back();
    w.Seconds(0.3);
    // The lookup includes inactive objects because one of the two screens is expected to be off by
    // now.
    EXPECT_TRUE(w.Shown(w.scene().FindIncludingInactive(c.shown))) << c.shown;
    EXPECT_FALSE(w.scene().FindIncludingInactive(c.hidden)->activeSelf()) << c.hidden;
    EXPECT_EQ(w.g().gameState, c.state);
  }
}

TEST(MenuBackKey, WhereTheGameCannotQuitTheMainScreenStaysAndARunStillPauses) {
  RunWorld w(0);
  w.device().SetCanQuit(false);
  // The number of screen events is taken before the press, since start-up may have logged some
  // already. An equal number afterwards also rules out a screen that was shown and quickly hidden
  // again.
  const size_t screens = w.EventLines("screen").size();
  w.Back();
  w.Seconds(0.3);
  EXPECT_TRUE(w.Shown(w.menu().scr_Main));
  EXPECT_FALSE(w.menu().scr_ExitConfirm->activeSelf());
  EXPECT_EQ(w.EventLines("screen").size(), screens) << "no screen came or went";
  w.StartRun();
  w.Back();
  w.Seconds(0.3);
  EXPECT_TRUE(w.Shown(w.menu().scr_Pause));
  EXPECT_EQ(w.g().gameState, State::pause);
}

TEST(MenuBackKey, ThePauseItGivesStopsTimeAndMutesAndResumingKeepsTheSoundSetting) {
  for (const int sound : {1, 0}) {
    SCOPED_TRACE(sound);
    RunWorld w(0);
    w.menu().SetSettingsVolume(sound);
    w.StartRun();
    w.Back();
    // One frame, not the length of an animation: time and sound stop with the key press, while the
    // screens are still changing.
    w.Frame();
    EXPECT_EQ(w.scene().time().timeScale, 0);
    EXPECT_EQ(w.audio().MasterVolume(), 0);
    const Vec2 at = w.body().position();
    w.Seconds(0.5);
    EXPECT_EQ(w.body().position(), at) << "the ride stands still";
    // By now the first change is long over and its lock gone, so this press is accepted and
    // resumes.
    w.Back();
    w.Frame();
    EXPECT_EQ(w.scene().time().timeScale, 1);
    EXPECT_EQ(w.audio().MasterVolume(), static_cast<float>(sound));
  }
}

TEST(MenuBackKey, TwoPressesWithinATenthGiveOneTransition) {
  RunWorld w(0);
  w.Back();
  w.Frame();
  // The second press falls at about 0.05 s, within the lock of the first change. It has to be
  // dropped, not kept for later: a kept press would close the exit confirmation during the 0.4 s
  // that follow, and the last check would find its hide event.
  w.Seconds(0.05);
  w.Back();
  w.Seconds(0.4);
  EXPECT_TRUE(w.Shown(w.menu().scr_ExitConfirm));
  EXPECT_FALSE(w.menu().scr_Main->activeSelf());
  EXPECT_EQ(w.EventLines("screen", {"scr_ExitConfirm", "true"}).size(), 1u);
  EXPECT_TRUE(w.EventLines("screen", {"scr_ExitConfirm", "false"}).empty());
}

TEST(MenuBackKey, OnTheGameOverAndFinishScreensItDoesNothing) {
  struct Case {
    const char* screen;
    State state;
  };
  for (const Case c : {Case{"scr_GameOver", State::gameOver}, Case{"scr_Finish", State::finish}}) {
    SCOPED_TRACE(c.screen);
    RunWorld w(0);
    w.StartRun();
    if (c.state == State::gameOver) {
      w.Crash();
    } else {
      // The rider is put 8 units before the finish and rides over the line, so the finish state
      // comes about by the game's own rule. Two seconds is the limit for getting there.
      w.PlaceRider(w.level().finishPosX - 8);
      ASSERT_TRUE(w.RunUntil([&] { return w.g().gameState == State::finish; }, 2));
    }
    // Both end screens get this long to appear, and the check after it makes sure the back key is
    // tried on the screen itself and not on the way to it.
    w.Seconds(2.5);
    ASSERT_TRUE(w.Shown(w.scene().FindIncludingInactive(c.screen)));
    const size_t screens = w.EventLines("screen").size();
    w.Back();
    w.Seconds(0.3);
    EXPECT_EQ(w.EventLines("screen").size(), screens);
    EXPECT_EQ(w.g().gameState, c.state);
  }
}

TEST(MenuControls, TheSoundTogglesSaveTheSettingAndShowTheOtherControl) {
  RunWorld w(0);
  ASSERT_TRUE(w.menu().btn_SoundOn->activeSelf());
  ASSERT_FALSE(w.menu().btn_SoundOff->activeSelf());
  w.TapNow("btn_SoundOn");
  // The default of -1 is neither setting, so a value that was not saved fails here and cannot pass
  // for 0.
  EXPECT_EQ(w.prefs().GetInt(PrefKeys::kSettingsSound, -1), 0);
  EXPECT_EQ(w.g().settingsSound, 0);
  EXPECT_EQ(w.audio().MasterVolume(), 0);
  EXPECT_FALSE(w.menu().btn_SoundOn->activeSelf());
  EXPECT_TRUE(w.menu().btn_SoundOff->activeSelf());
  w.TapNow("btn_SoundOff");
  EXPECT_EQ(w.prefs().GetInt(PrefKeys::kSettingsSound, -1), 1);
  EXPECT_EQ(w.audio().MasterVolume(), 1);
  EXPECT_TRUE(w.menu().btn_SoundOn->activeSelf());
}

TEST(MenuControls, TheExitConfirmationQuitsOrGoesBack) {
  RunWorld w(0);
  w.Back();
  w.Seconds(0.3);
  w.TapNow("btn_ExitNo");
  w.Seconds(0.3);
  EXPECT_TRUE(w.Shown(w.menu().scr_Main));
  EXPECT_TRUE(w.Shown(w.menu().scr_CoinsLabel));
  // The count tells that the no control asked for no quit at all; the yes control later has to
  // bring it to exactly one.
  EXPECT_EQ(w.device().quitCalls(), 0);
  w.Back();
  w.Seconds(0.3);
  w.TapNow("btn_ExitYes");
  EXPECT_EQ(w.device().quitCalls(), 1);
  EXPECT_TRUE(w.device().QuitRequested());
}

TEST(MenuControls, LinksOpenOnlyOverHttps) {
  RunWorld w(0);
  w.menu().OpenURL("https://example.org/sledrun");
  w.menu().OpenURL("http://example.org/");
  w.menu().OpenURL("file:///etc/passwd");
  ASSERT_EQ(w.device().openedUrls().size(), 1u);
  EXPECT_EQ(w.device().openedUrls()[0], "https://example.org/sledrun");
}

TEST(MenuControls, StartUpShowsTheSavedSoundSettingAndTheGroupedCoinTotal) {
  MemoryPreferences store;
  { RunWorld first(0, "en_GB", &store); }
  store.SetInt(PrefKeys::kSettingsSound, 0);
  SaveCoins(store, 12345);
  RunWorld w(-1, "en_GB", &store);
  EXPECT_FALSE(w.menu().btn_SoundOn->activeSelf());
  EXPECT_TRUE(w.menu().btn_SoundOff->activeSelf());
  EXPECT_EQ(w.menu().txt_MenuCoinsVal->text, "12 345");
  EXPECT_EQ(w.menu().txt_GameCoinsVal->text, "12 345");
}

// A screen animation that ends early still lets the back key go: its screen destroyed under it, or
// the menu's sequences stopped.
TEST(MenuBackKey, AnAnimationThatEndsEarlyLetsTheBackKeyGo) {
  const struct {
    const char* what;
    void (*endEarly)(RunWorld&, Object& screen);
  } cases[] = {
      {"screen destroyed", [](RunWorld& w, Object& screen) { w.scene().Destroy(&screen); }},
      {"sequences stopped", [](RunWorld& w, Object&) { w.menu().StopAllSequences(); }},
  };
  for (const auto& c : cases) {
    RunWorld w(0);
    // A second to let the start-up settle, so that the lock found below is the one taken by this
    // test's own show.
    w.Seconds(1);
    Object* screen = w.scene().CreateObject("scr_Test", w.menu().scr_Main->parent());
    // It has to be off first: showing a screen that is already on ends at once and would take no
    // lock.
    screen->SetActive(false);
    w.menu().ShowScreen(screen);
    // At 0.15 s the show is past its delay and halfway through its fade, so it is cut off in the
    // middle. The lock then has to be let go by the way the animation ends, since its last step is
    // not reached.
    w.Seconds(0.15);
    ASSERT_TRUE(w.menu().escLocked) << c.what;
    c.endEarly(w, *screen);
    w.Frames(2);
    EXPECT_FALSE(w.menu().escLocked) << c.what;
  }
}

}  // namespace
}  // namespace sledrun
