// Jumping and spinning: the tap on the ground, the window after leaving it, the buffered tap, the
// jump impulse, the spin's torque ramp and its decay after release.
#include <gtest/gtest.h>

#include <cmath>

#include "core/pref_keys.h"
#include "player/rider_world.h"

namespace sledrun {
namespace {

using W = RiderWorld;

TEST(PlayerJump, ATapOnTheGroundJumpsInTheSameFrame) {
  W w(0);
  w.RideToTheFlat();
  ASSERT_TRUE(w.player().isGrounded);
  w.Press();
  w.Frame();
  EXPECT_EQ(w.EventLines("jump").size(), 1u);
  EXPECT_TRUE(w.player().jumpFlag);
  EXPECT_FALSE(w.player().isGrounded);
  EXPECT_GT(w.body().velocity().y, 5.0f);
}

// The rider is lifted clear of the road, and taps tapAfter seconds after it left.
struct AirTap {
  const char* name;
  float lift;      // how far above the road: decides when it touches down again
  float tapAfter;  // seconds after leaving the road
  bool jumpsAtTap;
  bool jumpsAtTouchDown;
};

class PlayerAirTap : public ::testing::TestWithParam<AirTap> {};

TEST_P(PlayerAirTap, JumpsOnlyInsideTheTwoWindows) {
  const AirTap& c = GetParam();
  W w(0);
  w.RideToTheFlat();
  w.Lift(c.lift);
  w.Frame();  // the contacts end in this frame's step
  ASSERT_FALSE(w.player().isGrounded);
  ASSERT_TRUE(w.player().pastJumpFlag);
  const float left = w.now();
  w.RunUntil([&] { return w.now() - left >= c.tapAfter - 1e-4f; }, 1);
  ASSERT_FALSE(w.player().isGrounded) << "touched down before the tap";
  w.Press();
  w.Frame();
  w.Release();
  EXPECT_EQ(w.EventLines("jump").size(), c.jumpsAtTap ? 1u : 0u);
  if (c.jumpsAtTap) return;
  ASSERT_TRUE(w.RunUntil([&] { return w.player().isGrounded || !w.EventLines("jump").empty(); }, 2));
  EXPECT_EQ(w.EventLines("jump").size(), c.jumpsAtTouchDown ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, PlayerAirTap,
    ::testing::Values(AirTap{"tap_0_1s_after_leaving_jumps_at_once", 3.0f, 0.1f, true, false},
                      AirTap{"tap_0_2s_after_leaving_is_lost_when_landing_late", 3.0f, 0.2f, false, false},
                      AirTap{"tap_0_2s_after_leaving_fires_on_an_early_landing", 0.45f, 0.2f, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerJump, ASecondTapWhileJumpingWithTheWindowOpenDoesNotJumpAgain) {
  W w(0);
  w.RideToTheFlat();
  w.Press();
  w.Frame();
  w.Release();
  ASSERT_EQ(w.EventLines("jump").size(), 1u);
  ASSERT_TRUE(w.RunUntil([&] { return w.player().pastJumpFlag; }, 0.1f)) << "the jump never left the road";
  ASSERT_TRUE(w.player().jumpFlag);
  w.Press();
  w.Frame();
  EXPECT_EQ(w.EventLines("jump").size(), 1u);
}

struct JumpFrom {
  const char* name;
  float vy;       // before the jump
  float keptVy;   // what of it the jump builds on
};

class PlayerJumpImpulse : public ::testing::TestWithParam<JumpFrom> {};

TEST_P(PlayerJumpImpulse, FallingIsCancelledFirstRisingIsKept) {
  W w(0);
  w.RideToTheFlat();
  w.Lift(5);
  w.Frame();
  w.SetVelocity({10, GetParam().vy});
  w.player().Jump();
  const Vec2 v = w.body().velocity();
  EXPECT_NEAR(v.y, GetParam().keptVy + 57 / w.body().mass, 1e-3f);
  EXPECT_FLOAT_EQ(v.x, 10);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerJumpImpulse,
                         ::testing::Values(JumpFrom{"falling", -5, 0}, JumpFrom{"rising", 3, 3},
                                           JumpFrom{"level", 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerSpin, TheTorqueRampsFromNothingToFullOverTheFirstFifthOfASecond) {
  W w(0);
  w.RideToTheFlat();
  w.Lift(20);
  w.Frame();
  ASSERT_EQ(w.g().gameState, State::game);
  // Past the window in which the press would jump.
  w.Seconds(0.2f);
  w.body().angularDamping = 0;
  w.body().SetAngularVelocity(0);
  w.Press();
  // The torque a frame adds acts in the next frame's physics step; the change of spin over that
  // step is the torque over the body's inertia.
  auto spinUp = [&](float sinceJump) {
    w.player().jumpTime = w.now() + W::kStep - sinceJump;
    w.Frame();
    const float before = w.body().angularVelocity();
    w.Frame();
    return w.body().angularVelocity() - before;
  };
  const float full = spinUp(0.2f);
  ASSERT_GT(full, 0.0f);
  EXPECT_NEAR(spinUp(0.0f) / full, 0.0f, 1e-3f);
  EXPECT_NEAR(spinUp(0.1f) / full, 0.5f, 1e-3f);
  EXPECT_NEAR(spinUp(0.3f) / full, 1.0f, 1e-3f);
  EXPECT_NEAR(spinUp(5.0f) / full, 1.0f, 1e-3f) << "holding long after a jump spins at full torque at once";
}

TEST(PlayerSpin, ReleasedInTheAirTheSpinDiesAwayByTwiceTheFrameTime) {
  W w(0);
  w.RideToTheFlat();
  w.Lift(20);
  w.Frame();
  ASSERT_EQ(w.g().gameState, State::game);
  w.body().angularDamping = 0;
  w.body().SetAngularVelocity(500);
  w.Frame();
  EXPECT_NEAR(w.body().angularVelocity(), 500 * (1 - 2 * W::kStep), 1e-2f);
  w.Frame();
  EXPECT_NEAR(w.body().angularVelocity(), 500 * std::pow(1 - 2 * W::kStep, 2.0f), 1e-2f);
}

TEST(PlayerJump, TheFirstJumpOnLevelZeroMarksTheJumpLessonAsSeen) {
  for (int level : {0, 1}) {
    W w(level, nullptr, /*lessonsLearned=*/false);
    w.RideToTheFlat();
    w.player().Jump();
    EXPECT_EQ(w.prefs().GetInt(PrefKeys::kTooltipJumpIsShowed, 0), level == 0 ? 1 : 0) << "level " << level;
    EXPECT_EQ(w.g().tooltipJumpIsShowed, level == 0) << "level " << level;
  }
}

}  // namespace
}  // namespace sledrun
