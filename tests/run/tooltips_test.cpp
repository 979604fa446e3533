// The tutorial tooltips in the whole game: the lesson's slow stop and its close control, once per
// installation, the jump that makes the lesson needless, the fade that a close cannot cut short, the
// plane's tooltip only while flying, and a run that ends during the fade.
#include <gtest/gtest.h>

#include "core/layers.h"
#include "core/pref_keys.h"
#include "level/level_builder.h"
#include "level/tooltip_trigger.h"
#include "platform/engine/box_collider.h"
#include "platform/engine/image.h"
#include "ui/run_world.h"

namespace sledrun {
namespace {

constexpr float kFade = 0.6f;

Object& Backdrop(RunWorld& w) { return w.menu().img_tooltipsContainer->gameObject(); }
bool Fading(RunWorld& w) { return static_cast<bool>(w.gc().cor_Tooltip); }
float RiderX(RunWorld& w) { return w.body().position().x; }

TEST(Tooltips, TheJumpLessonStopsTheGameOnceAndItsCloseControlResumesIt) {
  MemoryPreferences store;
  {
    RunWorld w(0, "en_GB", &store);
    w.StartRun();
    ASSERT_TRUE(w.RunUntil([&] { return Fading(w); }, 12)) << "rider at x = " << RiderX(w);
    const double dueAt = w.real();
    // Saved as shown the moment it is due.
    EXPECT_EQ(store.GetInt(PrefKeys::kTooltipJumpIsShowed), 1);
    EXPECT_TRUE(Backdrop(w).activeSelf());
    EXPECT_EQ(w.g().gameState, State::game);
    ASSERT_TRUE(w.RunUntil([&] { return w.g().gameState == State::pause; }, 2));
    // Real time: game time has slowed to a stop meanwhile.
    EXPECT_NEAR(w.real() - dueAt, kFade, 2 * RunWorld::kStep);
    EXPECT_FLOAT_EQ(w.scene().time().timeScale, 0);
    EXPECT_FLOAT_EQ(w.audio().MasterVolume(), 0);
    const Rgba dark = w.menu().img_tooltipsContainer->color;
    EXPECT_FLOAT_EQ(dark.r, 0.3f);
    EXPECT_FLOAT_EQ(dark.a, 0.4f);
    EXPECT_TRUE(w.menu().tooltipJump->activeSelf());
    EXPECT_FALSE(w.menu().tooltipBackflip->activeSelf());
    EXPECT_EQ(w.EventLines("tooltip", {"\"name\":\"tooltipJump\"", "\"shown\":true"}).size(), 1u);
    // Standing still while shown, and the back key leaves it to its close control: a pause over it
    // would resume into a running game under the tooltip.
    const float x = RiderX(w);
    w.Back();
    w.Seconds(1);
    EXPECT_FLOAT_EQ(RiderX(w), x);
    EXPECT_FALSE(w.Active(w.menu().scr_Pause));

    w.TapNow("btn_CloseTooltip");
    EXPECT_EQ(w.g().gameState, State::game);
    EXPECT_FLOAT_EQ(w.scene().time().timeScale, 1);
    EXPECT_FLOAT_EQ(w.audio().MasterVolume(), 1);
    EXPECT_FALSE(w.menu().tooltipJump->activeSelf());
    EXPECT_FALSE(Backdrop(w).activeSelf());
    EXPECT_EQ(w.EventLines("tooltip", {"\"name\":\"tooltipJump\"", "\"shown\":false"}).size(), 1u);
    // The tap on the control was no jump.
    EXPECT_TRUE(w.EventLines("jump").empty());
  }
  // The next start-up: the lesson's trigger only takes itself away.
  RunWorld w(0, "en_GB", &store);
  w.StartRun();
  ASSERT_TRUE(w.RunUntil([&] { return RiderX(w) > 85 || w.g().gameState != State::game; }, 12));
  EXPECT_EQ(w.g().gameState, State::game);
  EXPECT_FALSE(w.gc().levelBuilder->tooltipTrigger);
  EXPECT_TRUE(w.EventLines("tooltip").empty());
}

TEST(Tooltips, AJumpBeforeTheTriggerMeansTheJumpLessonNeverShows) {
  RunWorld w(0);
  w.StartRun();
  ASSERT_TRUE(w.RunUntil([&] { return RiderX(w) > 72; }, 12));
  w.PressScreen();
  w.Frame();
  EXPECT_EQ(w.prefs().GetInt(PrefKeys::kTooltipJumpIsShowed), 1);
  ASSERT_TRUE(w.RunUntil([&] { return RiderX(w) > 95 || w.g().gameState != State::game; }, 12));
  EXPECT_EQ(w.g().gameState, State::game);
  EXPECT_FALSE(w.gc().levelBuilder->tooltipTrigger);
  EXPECT_FALSE(Backdrop(w).activeSelf());
  EXPECT_TRUE(w.EventLines("tooltip").empty());
}

TEST(Tooltips, ClosingDuringTheFadeInDoesNothingAndOneCloseAfterItResumes) {
  RunWorld w(0);
  // With the sound off, the close brings back silence.
  w.menu().SetSettingsVolume(0);
  w.StartRun();
  ASSERT_TRUE(w.RunUntil([&] { return Fading(w); }, 12));
  w.Seconds(kFade / 2);
  const float slowed = w.scene().time().timeScale;
  EXPECT_GT(slowed, 0.2f);
  EXPECT_LT(slowed, 0.8f);
  // The close control, and the lesson's jump that calls the same.
  w.menu().CloseTooltips();
  w.player().Jump();
  EXPECT_TRUE(Backdrop(w).activeSelf());
  EXPECT_FLOAT_EQ(w.scene().time().timeScale, slowed);
  ASSERT_TRUE(w.RunUntil([&] { return w.g().gameState == State::pause; }, 1));
  EXPECT_TRUE(w.menu().tooltipJump->activeSelf());
  w.menu().CloseTooltips();
  EXPECT_EQ(w.g().gameState, State::game);
  EXPECT_FALSE(w.menu().tooltipJump->activeSelf());
  EXPECT_FLOAT_EQ(w.audio().MasterVolume(), 0);
  EXPECT_FLOAT_EQ(w.scene().time().timeScale, 1);
}

// The plane's trigger type, dropped in front of the rider: due only in plane mode, and only once.
TEST(Tooltips, ThePlaneTriggerShowsOnlyToAFlyingRiderWhoHasNotSeenIt) {
  struct Case {
    const char* what;
    bool flying;
    bool seen;
    bool shows;
  };
  for (const Case c : {Case{"on the sled", false, false, false}, Case{"flying, seen before", true, true, false},
                       Case{"flying, first time", true, false, true}}) {
    SCOPED_TRACE(c.what);
    RunWorld w(3);
    w.StartRun();
    w.g().tooltipPlaneIsShowed = c.seen;
    w.player().isPlane = c.flying;
    Object* o = w.scene().Instantiate(w.g().data->pfb_TooltipTrigger);
    auto* trigger = o->GetComponent<TooltipTrigger>();
    trigger->tooltip = TooltipType::Plane;
    const Ref<Object> root = o;
    Object* rider = w.scene().CreateObject("rider stand-in");
    rider->layer = Layers::kRider;
    trigger->OnTriggerEnter(*rider->AddComponent<BoxCollider>());
    w.Frame();
    EXPECT_EQ(static_cast<bool>(root), c.shows);
    EXPECT_EQ(Fading(w), c.shows);
    EXPECT_EQ(w.prefs().GetInt(PrefKeys::kTooltipPlaneIsShowed, 0), c.shows ? 1 : 0);
    w.Seconds(kFade + 0.1);
    EXPECT_EQ(w.menu().tooltipPlane->activeSelf(), c.shows);
    EXPECT_EQ(w.g().gameState, c.shows ? State::pause : State::game);
  }
}

// A crash in the 0.6 s of the fade: the game over takes a running game, not a half-dark, half-silent one.
TEST(Tooltips, ARunEndingDuringTheFadeTakesTheBackdropAndTheSilenceAway) {
  RunWorld w(0);
  w.StartRun();
  ASSERT_TRUE(w.RunUntil([&] { return Fading(w); }, 12));
  w.Seconds(kFade / 2);
  ASSERT_LT(w.audio().MasterVolume(), 0.9f);
  w.gc().GameOver();
  w.Frame();
  EXPECT_FALSE(Fading(w));
  EXPECT_FALSE(Backdrop(w).activeSelf());
  EXPECT_FLOAT_EQ(w.audio().MasterVolume(), 1);
  EXPECT_FLOAT_EQ(w.scene().time().timeScale, 1);
  EXPECT_FALSE(w.menu().tooltipJump->activeSelf());
  // It still counts as shown.
  EXPECT_EQ(w.prefs().GetInt(PrefKeys::kTooltipJumpIsShowed), 1);
}

}  // namespace
}  // namespace sledrun
