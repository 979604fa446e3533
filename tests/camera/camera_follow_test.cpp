// The follow law in both of its modes, and the fly back to the menu view.
#include "camera/camera_follow.h"

#include <gtest/gtest.h>

namespace sledrun {
namespace {

using CameraFollow::Mode;

// Pins the camera's arithmetic through static calls, with no scene behind them. Step takes a
// position, a target and a speed and returns the next position, leaving z exactly as it was; the
// FlyBack functions give the start, the path and the zoom of the return to the menu.
TEST(CameraFollow, OneFrameClosesPartOfTheGapAndOnlyTheRideDropsAheadOfAFall) {
  struct Case {
    const char* name;
    Mode mode;
    Vec2 velocity;
    float dt;
    Vec3 expected;  // from a camera at (0, 0, -10) following a target at (5, 3)
  };
  // At rest x closes 1/35 of its gap (5/35) and y a sixth (3/6 = 0.5). A speed of 10 aims 8
  // further ahead: (5 + 8)/35 = 13/35.
  const Case cases[] = {
      {"ride at rest", Mode::ride, {0, 0}, 1.0f / 60, {5 / 35.0f, 0.5f, -10}},
      {"ride, leading a fast target", Mode::ride, {10, 0}, 1.0f / 60, {13 / 35.0f, 0.5f, -10}},
      {"ride, rising", Mode::ride, {0, 8}, 1.0f / 60, {5 / 35.0f, 0.5f, -10}},
      {"ride, falling", Mode::ride, {0, -10}, 1.0f / 60, {5 / 35.0f, 0.2f, -10}},
      {"run over, falling", Mode::runOver, {10, -10}, 1.0f / 60, {13 / 35.0f, 0.5f, -10}},
      {"half a tuned frame", Mode::ride, {0, 0}, 1.0f / 120, {2.5f / 35.0f, 0.25f, -10}},
  };
  for (const Case& c : cases) {
    const Vec3 p = CameraFollow::Step({0, 0, -10}, {5, 3}, c.velocity, c.dt, c.mode);
    EXPECT_NEAR(p.x, c.expected.x, 1e-6f) << c.name;
    EXPECT_NEAR(p.y, c.expected.y, 1e-6f) << c.name;
    EXPECT_EQ(p.z, c.expected.z) << c.name;
  }
}

TEST(CameraFollow, TheFlyBackStartsTenOutOnTheCamerasSideAndEndsOnTheMenuView) {
  const Vec3 menu{2, 1, -10};
  EXPECT_EQ(CameraFollow::FlyBackStart({50, 1, -10}, menu), (Vec3{12, 1, -10}));
  EXPECT_EQ(CameraFollow::FlyBackStart({2, -7, -10}, menu), (Vec3{2, -9, -10}));
  // Camera and menu coincide, so there is no direction to take the ten units along; up is the
  // fallback: 1 + 10 = 11.
  EXPECT_EQ(CameraFollow::FlyBackStart(menu, menu), (Vec3{2, 11, -10})) << "on the spot it starts above";

  const Vec3 start{12, 1, -10};
  EXPECT_EQ(CameraFollow::FlyBack(start, menu, 0), start);
  EXPECT_EQ(CameraFollow::FlyBack(start, menu, 1), menu);
  EXPECT_FLOAT_EQ(CameraFollow::FlyBackZoom(4, 0), CameraFollow::kRunOverZoom);
  EXPECT_FLOAT_EQ(CameraFollow::FlyBackZoom(4, 1), 4);
}

}  // namespace
}  // namespace sledrun
