// Whole rides on the real levels: the stone of level 0, the backflip of level 1, the speed cap on a
// long descent, and the height of a jump. These runs are what the body's tuning is held to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/camera.h"
#include "level/game_world.h"
#include "player/rider_world.h"
#include "player/sleigh.h"

namespace sledrun {
namespace {

// Every rider rides alike: the tuning is the body's, the looks are the rider's own.
class RiderRideLevel0 : public ::testing::TestWithParam<int> {};
class RiderRideLevel1 : public ::testing::TestWithParam<int> {};
class RiderRideLevel3 : public ::testing::TestWithParam<int> {};

const Object* LevelPiece(Level& level, const char* prefix) {
  for (const Object* o : level.stonesContainer->children())
    if (o->name.rfind(prefix, 0) == 0) return o;
  return nullptr;
}

// How far past the stone a ride must get to count as having cleared it.
constexpr float kPastTheStone = 18;

// A ride on level 0 with one tap tapAfter seconds after the start: true when it gets well past the
// stone without a crash.
bool TapClearsTheStone(float tapAfter, int rider) {
  RiderWorld w(0, nullptr, true, rider);
  const float goal = LevelPiece(w.level(), "Stone")->position().x + kPastTheStone;
  w.Start();
  const float start = w.now();
  bool tapped = false;
  w.RunUntil(
      [&] {
        if (!tapped && w.now() - start >= tapAfter - 1e-4f) {
          tapped = true;
          w.Press();
          w.Frame();
          w.Release();
        }
        return w.crashed() || w.body().position().x > goal;
      },
      tapAfter + 6);
  return !w.crashed() && w.body().position().x > goal;
}

TEST_P(RiderRideLevel0, WithoutATapTheRiderCrashesAtTheStone) {
  RiderWorld w(0, nullptr, true, GetParam());
  const Object* stone = LevelPiece(w.level(), "Stone");
  ASSERT_NE(stone, nullptr);
  w.Start();
  ASSERT_TRUE(w.RunUntil([&] { return w.crashed(); }, 12)) << "rider at x = " << w.body().position().x;
  const float stoneX = stone->position().x;
  EXPECT_GT(w.gc().crashPos.x, stoneX - 4) << "crashed before reaching the stone";
  EXPECT_LT(w.gc().crashPos.x, stoneX + 1);
  const auto crashes = w.EventLines("crash");
  ASSERT_EQ(crashes.size(), 1u);
  EXPECT_TRUE(crashes[0].find("decelerate") != std::string::npos || crashes[0].find("figure") != std::string::npos)
      << crashes[0];
  EXPECT_TRUE(w.player().ragdoll->gameObject().activeSelf());
  EXPECT_EQ(w.cam().target.get(), w.player().ragdoll->rb_Body.get());
}

TEST_P(RiderRideLevel0, TheTapsThatClearTheStoneSpanMoreThanAPersonNeeds) {
  // When the untouched ride is 30 and 0 units short of the stone: the taps worth trying lie between.
  float from = 0, to = 0;
  {
    RiderWorld w(0, nullptr, true, GetParam());
    const float stoneX = LevelPiece(w.level(), "Stone")->position().x;
    w.Start();
    const float start = w.now();
    ASSERT_TRUE(w.RunUntil([&] { return w.body().position().x > stoneX - 30; }, 10));
    from = w.now() - start;
    ASSERT_TRUE(w.RunUntil([&] { return w.crashed() || w.body().position().x > stoneX; }, 5));
    to = w.now() - start;
  }
  std::vector<float> taps;
  std::vector<bool> clears;
  for (float t = from; t <= to; t += 0.1f) {
    taps.push_back(t);
    clears.push_back(TapClearsTheStone(t, GetParam()));
  }
  const auto first = std::find(clears.begin(), clears.end(), true);
  ASSERT_NE(first, clears.end()) << "no tap between " << from << " and " << to << " s clears the stone";
  const size_t i0 = static_cast<size_t>(first - clears.begin());
  size_t i1 = i0;
  while (i1 + 1 < clears.size() && clears[i1 + 1]) ++i1;
  EXPECT_EQ(std::count(clears.begin(), clears.end(), true), static_cast<long>(i1 - i0 + 1))
      << "the clearing taps are not one window";
  ASSERT_GT(i0, 0u) << "the earliest tap tried already clears: start trying earlier";
  ASSERT_LT(i1 + 1, clears.size()) << "the latest tap tried still clears";

  // Each edge to within two frames.
  const int rider = GetParam();
  auto edge = [rider](float bad, float good) {
    while (std::fabs(good - bad) > 2 * RiderWorld::kStep) {
      const float mid = 0.5f * (bad + good);
      (TapClearsTheStone(mid, rider) ? good : bad) = mid;
    }
    return good;
  };
  const float earliest = edge(taps[i0 - 1], taps[i0]);
  const float latest = edge(taps[i1 + 1], taps[i1]);
  RecordProperty("tap_window_seconds", std::to_string(latest - earliest));
  EXPECT_GE(latest - earliest, 0.15f) << "taps from " << earliest << " to " << latest << " s clear the stone";
}

TEST_P(RiderRideLevel0, AJumpIsOneToThreeSledLengthsHighAndReadsAsOneOnScreen) {
  RiderWorld w(0, nullptr, true, GetParam());
  const float sledLength = w.player().sleigh->mesh1->bounds().size().x;
  w.Start();
  // On the flat run-in to the stone, at full speed.
  const float stoneX = LevelPiece(w.level(), "Stone")->position().x;
  ASSERT_TRUE(w.RunUntil([&] { return w.body().position().x > stoneX - 25 && w.player().isGrounded; }, 10));
  const float takeOff = w.body().position().y;
  w.Press();
  w.Frame();
  w.Release();
  ASSERT_EQ(w.EventLines("jump").size(), 1u);
  float apex = takeOff, zoomAtApex = 0;
  w.RunUntil(
      [&] {
        if (w.body().position().y > apex) {
          apex = w.body().position().y;
          zoomAtApex = Camera::Main(w.scene())->orthographicSize;
        }
        return w.body().velocity().y < 0;
      },
      3);
  const float height = apex - takeOff;
  RecordProperty("jump_height", std::to_string(height));
  EXPECT_GE(height, sledLength);
  EXPECT_LE(height, 3 * sledLength);
  // At least a tenth of the screen's height at the zoom the camera had then.
  EXPECT_GE(height / (2 * zoomAtApex), 0.1f) << "zoom " << zoomAtApex;
}

TEST_P(RiderRideLevel1, HoldingFromTheRampsTakeOffGivesAFullBackflipLandedOnTheRunners) {
  RiderWorld w(1, nullptr, true, GetParam());
  const Object* ramp = LevelPiece(w.level(), "Ramp");
  ASSERT_NE(ramp, nullptr);
  // The kicker's lip is its right edge (its outline spans x -0.5 .. 0.5 before scaling).
  const float lipX = ramp->TransformPoint({0.5f, 0, 0}).x;
  w.Start();
  // Turns are counted from the sled's attitude on the road before the kicker.
  ASSERT_TRUE(w.RunUntil([&] { return w.crashed() || (w.body().position().x > lipX - 8 && w.player().isGrounded); }, 12));
  const float level = w.body().rotation();
  auto turned = [&] { return w.body().rotation() - level; };
  ASSERT_TRUE(w.RunUntil([&] { return w.crashed() || w.body().position().x > lipX - 1; }, 2));
  ASSERT_FALSE(w.crashed());
  const float pressedAt = w.now();
  w.Press();
  w.Frame();
  // Let go as a player watching the spin would: once what the spin still has in it carries the sled
  // a little past upright (released, it dies away at a rate of 2 per second: half of it, in degrees).
  ASSERT_TRUE(w.RunUntil([&] { return turned() + 0.5f * w.body().angularVelocity() >= 370; }, 3));
  const float heldFor = w.now() - pressedAt;
  w.Release();
  float most = 0;
  ASSERT_TRUE(w.RunUntil(
      [&] {
        most = std::max(most, turned());
        return w.crashed() || (w.player().isGrounded && w.now() - pressedAt > 0.5f);
      },
      5));
  w.Seconds(0.5f);
  RecordProperty("backflip_degrees", std::to_string(most));
  RecordProperty("held_seconds", std::to_string(heldFor));
  EXPECT_FALSE(w.crashed()) << w.Events();
  EXPECT_GE(most, 360.0f);
  EXPECT_NEAR(turned(), 360.0f, 45.0f) << "not back on the runners";
}

TEST_P(RiderRideLevel3, ASledLeftAloneReachesTheSpeedCapAndNeverRollsBack) {
  RiderWorld w(3, nullptr, true, GetParam());
  ClearObstacles(w.level());  // left alone, the sled would end on the first stone
  const float finishX = w.level().finishPosX;
  w.Start();
  const float start = w.now();
  float top = 0, slowest = 1e9f;
  w.RunUntil(
      [&] {
        const Vec2 v = w.body().velocity();
        top = std::max(top, v.x);
        if (w.now() - start > 2) slowest = std::min(slowest, v.x);
        return w.crashed() || w.body().position().x > finishX;
      },
      40);
  RecordProperty("top_speed", std::to_string(top));
  EXPECT_FALSE(w.crashed()) << w.Events();
  EXPECT_GT(w.body().position().x, finishX);
  EXPECT_FLOAT_EQ(top, w.player().maxSpeed);
  EXPECT_GT(slowest, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(EveryRider, RiderRideLevel0, EveryRider(), RiderName);
INSTANTIATE_TEST_SUITE_P(EveryRider, RiderRideLevel1, EveryRider(), RiderName);
INSTANTIATE_TEST_SUITE_P(EveryRider, RiderRideLevel3, EveryRider(), RiderName);

}  // namespace
}  // namespace sledrun
