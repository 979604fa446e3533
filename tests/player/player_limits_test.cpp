// The rider's limits: the forward speed cap, the height ceiling, rolling backwards, and the crash by a
// sudden loss of forward speed.
#include <gtest/gtest.h>

#include <string>

#include "player/rider_world.h"

namespace sledrun {
namespace {

using W = RiderWorld;

// Cutting 30 to 23 takes away 7 in one frame, more than the loss of 6 that counts as a sudden
// stop, so the test also checks that the cap itself causes no crash.
TEST(PlayerLimits, AForwardSpeedAboveTheCapIsCutInTheSameFrameABackwardOneIsNot) {
  W w(0);
  w.RideToTheFlat();
  w.SetVelocity({30, 0});
  w.Frame();
  EXPECT_FLOAT_EQ(w.body().velocity().x, 23);
  EXPECT_FALSE(w.crashed());

  // Off the road no friction acts on the rider, so the backward speed can be compared exactly.
  w.Lift(5);
  w.Frame();
  w.SetVelocity({-30, 0});
  w.Frame();
  EXPECT_FLOAT_EQ(w.body().velocity().x, -30);
}

struct Backwards {
  const char* name;
  float after;  // seconds into the run
  bool endsTheRun;
};

class PlayerRollingBack : public ::testing::TestWithParam<Backwards> {};

// The two cases lie 0.1 s either side of the two-second limit, and the slow roll of 1 unit per
// second shows that the direction matters, not the size.
TEST_P(PlayerRollingBack, EndsTheRunOnlyAfterTheFirstTwoSeconds) {
  W w(0);
  w.Start();
  const float start = w.now();
  w.RunUntil([&] { return w.now() - start >= GetParam().after; }, 5);
  w.SetVelocity({-1, 0});
  w.Frame();
  EXPECT_EQ(w.crashed(), GetParam().endsTheRun);
  const auto crashes = w.EventLines("crash");
  ASSERT_EQ(crashes.size(), GetParam().endsTheRun ? 1u : 0u);
  if (!crashes.empty()) {
    EXPECT_NE(crashes[0].find("\"cause\":\"backwards\""), std::string::npos) << crashes[0];
    EXPECT_FALSE(w.player().ragdoll->gameObject().activeSelf()) << "rolling back throws nobody off";
  }
}

INSTANTIATE_TEST_SUITE_P(Times, PlayerRollingBack,
                         ::testing::Values(Backwards{"at_1_9s", 1.9f, false}, Backwards{"at_2_1s", 2.1f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerLimits, RisingAcrossTheCeilingPutsTheRiderOnItFallingFromAboveDoesNot) {
  W w(0);
  w.RideToTheFlat();
  const float x = w.body().position().x;
  // The ceiling is a line that follows the level's slope, so its height depends on where the rider
  // is.
  const float ceiling = 42 + x * w.level().slope;
  // Starts 0.01 below the line; rising at 5 units per second covers about 0.04 in a frame, enough
  // to cross it.
  w.Lift(ceiling - 0.01f - w.body().position().y);
  w.SetVelocity({20, 5});
  w.Frame();
  // Worked out again because the rider has moved forward during the frame, and the line's height
  // with it.
  const float lineHere = 42 + w.body().position().x * w.level().slope;
  EXPECT_FLOAT_EQ(w.body().position().y, lineHere);
  EXPECT_FLOAT_EQ(w.body().velocity().y, 0);

  w.Lift(2);
  w.SetVelocity({20, -3});
  const float above = w.body().position().y;
  w.Frame();
  // Falling at 3 takes the rider only about 0.025 down in a frame, while being put on the ceiling
  // would drop it by about 2.
  EXPECT_GT(w.body().position().y, above - 0.1f);
  // Gravity must have added to the fall; a rider stopped by the ceiling would have its vertical
  // speed set to 0.
  EXPECT_LT(w.body().velocity().y, -3);
}

struct SpeedLoss {
  const char* name;
  float loss;  // units per second of forward speed lost between two frames
  bool plane;
  bool crashes;
};

class PlayerSuddenStop : public ::testing::TestWithParam<SpeedLoss> {};

TEST_P(PlayerSuddenStop, MoreThanSixInSledModeIsACrash) {
  const SpeedLoss& c = GetParam();
  W w(0);
  w.RideToTheFlat();
  // Only the flag is set, with no conversion, so the plane case differs from the sled case in
  // nothing else.
  w.player().isPlane = c.plane;
  w.Frame();
  const Vec2 v = w.body().velocity();
  // The body is slowed between two frames, so the next frame sees the whole loss at once.
  w.body().SetVelocity({v.x - c.loss, v.y});
  w.Frame();
  EXPECT_EQ(w.EventLines("crash").size(), c.crashes ? 1u : 0u) << w.Events();
  EXPECT_EQ(w.player().ragdoll->gameObject().activeSelf(), c.crashes);
  EXPECT_EQ(w.crashed(), c.crashes);
}

// 6.5 and 5.5 lie either side of the limit, and the plane takes the loss that crashes the sled.
INSTANTIATE_TEST_SUITE_P(Cases, PlayerSuddenStop,
                         ::testing::Values(SpeedLoss{"sled_loses_6_5", 6.5f, false, true},
                                           SpeedLoss{"sled_loses_5_5", 5.5f, false, false},
                                           SpeedLoss{"plane_loses_6_5", 6.5f, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sledrun
