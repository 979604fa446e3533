// The widgets that read or drive the run, in the whole game: the progress bar along the level, the
// 3-2-1 countdown that lets the rider go, and the tint on every control of every screen.
#include <gtest/gtest.h>

#include <string>

#include "level/launch_pad.h"
#include "platform/engine/button.h"
#include "platform/engine/image.h"
#include "platform/engine/interface_query.h"
#include "platform/engine/material.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/text.h"
#include "ui/button_multiple_gfx.h"
#include "ui/level_progress_bar.h"
#include "ui/run_world.h"
#include "ui/start_timer.h"

namespace sledrun {
namespace {

// Checks three widgets inside the whole game. Each test builds its own RunWorld, whose constructor
// starts the game and runs one frame, so the built objects can be read at once. The bar and the
// tints are the ones the game made, while the countdown is added by its test under the main
// screen. A test then acts, lets the world run frames, and reads the fields and colours the
// components have written.
TEST(LevelProgressBar, EveryBuildCountsFromTheLaunchPadToTheFinishClampedAtBothEnds) {
  RunWorld w(2);
  LevelProgressBar& bar = *w.menu().levelProgressBar;
  const float pad = w.level().launchPad->gameObject().position().x;
  EXPECT_FLOAT_EQ(bar.startPosX, pad);
  EXPECT_FLOAT_EQ(bar.finishPosX, w.level().finishPosX);
  struct Case {
    float x;
    float progress;
  };
  const float finish = w.level().finishPosX;
  for (const Case& c : {Case{pad - 10, 0}, Case{pad, 0}, Case{(pad + finish) / 2, 0.5f}, Case{finish, 1}, Case{finish + 50, 1}})
    EXPECT_NEAR(bar.Progress(c.x), c.progress, 1e-4f) << "at x = " << c.x;
  w.StartRun();
  w.PlaceRider((pad + finish) / 2);
  // Looser than the direct calls: PlaceRider ends with a 1/120 s frame, in which a rider at 15
  // units a second goes about 0.125 past the midpoint.
  EXPECT_NEAR(bar.mat->GetFloat("_Fade"), 0.5f, 0.01f);
  bar.Init();
  EXPECT_NEAR(bar.Progress(w.player().gameObject().position().x), 0, 1e-4f) << "Init counts from where the rider is";
}

TEST(StartTimer, WaitsASecondCountsThreeTwoOneAndThenLetsTheRiderAndTheArmGo) {
  RunWorld w;
  Object* o = w.scene().CreateObject("StartTimer", w.menu().scr_Main.get());
  o->AddComponent<RectTransform>();
  auto* text = o->AddComponent<Text>();
  o->AddComponent<StartTimer>()->txt_LevelName = text;
  // A Ref reads false once its object is destroyed, so it can be asked after the release, when o
  // may no longer be used.
  const Ref<Object> timer = o;
  Rigidbody& arm = *w.level().launchPad->rb_Arm;
  struct Step {
    double at;
    const char* shows;
  };
  double elapsed = 0;
  for (const Step& s : {Step{0.5, ""}, Step{1.5, "3"}, Step{2.5, "2"}, Step{3.5, "1"}}) {
    // Seconds takes a duration, not a moment: from 0.5 to 1.5 it runs 1 s. Each sample falls
    // mid-second, clear of the change of digit.
    w.Seconds(s.at - elapsed);
    elapsed = s.at;
    ASSERT_TRUE(timer) << s.at;
    EXPECT_EQ(text->text, s.shows) << "at " << s.at << " s";
    EXPECT_FALSE(w.body().simulated) << "held until the count is over";
    EXPECT_TRUE(arm.freezeRotation);
  }
  // 3.5 + 0.6 = 4.1 s, just past the waiting second and the three counted ones.
  w.Seconds(0.6);
  EXPECT_FALSE(timer) << "gone after the release";
  EXPECT_TRUE(w.body().simulated);
  EXPECT_FALSE(arm.freezeRotation);
}

TEST(ButtonTints, EveryControlOfEveryScreenTintsAllItsGraphicsThroughOneComponent) {
  RunWorld w(0, "en_GB", nullptr, nullptr, /*devKeys=*/true);
  int controls = 0;
  for (Object* root : w.scene().roots()) {
    for (Button* b : root->GetComponentsInChildren<Button>(true)) {
      ++controls;
      const auto* tint = b->gameObject().GetComponent<ButtonMultipleGfx>();
      ASSERT_NE(tint, nullptr) << b->gameObject().name;
      EXPECT_FALSE(tint->transitions.empty()) << b->gameObject().name;
      for (const auto& t : tint->transitions) {
        EXPECT_LT(t.color_Pressed.r, 1) << b->gameObject().name << ": pressed reads darker";
        EXPECT_LT(t.color_Disabled.a, 1) << b->gameObject().name << ": disabled reads faded";
      }
      // White multiplies to no change; a second tint of 0.5 over one of 0.5 would leave 0.25.
      EXPECT_EQ(b->colors.pressedColor, (Rgba{1, 1, 1, 1})) << "one tint, not two over each other";
    }
  }
  // Without a floor on the count, a walk that found no controls would pass.
  EXPECT_GT(controls, 10);
}

TEST(ButtonTints, ThePressedStartControlDarkensItsFaceAndWordingUntilTheRelease) {
  RunWorld w;
  Object& start = *w.menu().btn_TapToStart;
  // Copied before the press, since the tint writes to this same field.
  const Rgba face = start.GetComponent<Image>()->color;
  Vec2 at;
  ASSERT_TRUE(TapCentreOf(w.scene(), "btn_TapToStart", at));
  // Held, not released: the run has not started and the control reads pressed.
  w.PressAt(at);
  w.Seconds(0.2);
  const Rgba held = start.GetComponent<Image>()->color;
  EXPECT_LT(held.r + held.g + held.b, face.r + face.g + face.b);
  w.ReleaseAway();
  w.Seconds(0.2);
  EXPECT_EQ(start.GetComponent<Image>()->color, face);
  EXPECT_EQ(w.g().gameState, State::menu) << "released away from it: no start";
}

}  // namespace
}  // namespace sledrun
