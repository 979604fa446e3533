// What the road hides of the sky, the rows and the trunks is cut off: the line they are cut at must stay
// under the road's top everywhere in view, and there must be none where the road does not cover the view.
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "level/background.h"
#include "level/game_world.h"
#include "platform/engine/camera.h"
#include "platform/engine/material.h"

namespace sledrun {
namespace {

// A road segment from x with one top height a unit apart, its body `depth` deep, in local space offset
// by (x, 0) as the generator leaves them.
Wave Segment(float x, std::initializer_list<float> tops, float depth = 50) {
  Wave w;
  float lx = 0;
  for (float t : tops) {
    w.verts.push_back({lx, t, 0});
    w.verts.push_back({lx, t - depth, 0});
    lx += 1;
  }
  w.vertexL = {x, w.verts.front().y};
  w.vertexR = {x + lx - 1, w.verts[w.verts.size() - 2].y};
  return w;
}

float LineAt(const Vec4& p, float x) { return p.x * x + p.w; }  // the cut's height: ny is -1

struct Case {
  std::string name;
  std::vector<Wave> road;
  float x0, x1;
  bool cut;
};

TEST(BelowRoad, TheCutStaysUnderTheRoadAndIsMissingWhereTheRoadLeavesTheViewOpen) {
  const float viewBottom = -20;
  const Case cases[] = {
      {"a straight downhill", {Segment(0, {0, -1, -2, -3, -4, -5, -6})}, 0.5f, 5.5f, true},
      {"a dip between two rises", {Segment(0, {0, -1, -6, -1, -2, -2})}, 0.2f, 4.8f, true},
      {"a hump: the line under both ends", {Segment(0, {-3, 0, 2, 0, -3})}, 0, 4, true},
      {"two segments meeting", {Segment(0, {0, -1, -2}), Segment(2, {-2, -3, -4})}, 0.5f, 3.5f, true},
      {"a gap in view", {Segment(0, {0, -1, -2}), Segment(3, {-3, -4, -5})}, 0.5f, 4.5f, false},
      {"view starts before the road", {Segment(0, {0, -1, -2, -3})}, -0.5f, 2.5f, false},
      {"view ends past the road", {Segment(0, {0, -1, -2, -3})}, 0.5f, 3.5f, false},
      {"the body ends above the view's bottom", {Segment(0, {0, -1, -2, -3}, 5)}, 0.5f, 2.5f, false},
      {"an empty view", {Segment(0, {0, -1, -2, -3})}, 2, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<Vec4> plane = Background::BelowRoad(c.road, c.x0, c.x1, viewBottom);
    ASSERT_EQ(plane.has_value(), c.cut);
    if (!plane) continue;
    EXPECT_EQ(plane->y, -1.0f);
    EXPECT_EQ(plane->z, 0.0f);
    // The road's top is straight between its points: on or above the line at every point and at the
    // view's ends is on or above it everywhere in view.
    for (const Wave& w : c.road)
      for (size_t i = 0; i + 2 < w.verts.size(); i += 2) {
        const float ax = w.vertexL.x + w.verts[i].x, bx = w.vertexL.x + w.verts[i + 2].x;
        for (float x : {ax, bx, c.x0, c.x1}) {
          if (x < ax || x > bx || x < c.x0 || x > c.x1) continue;
          const float top = w.verts[i].y + (w.verts[i + 2].y - w.verts[i].y) * (x - ax);
          EXPECT_LT(LineAt(*plane, x), top) << "at x " << x;
        }
      }
  }
}

// On real roads, mid-ride views: the line stays under the road's top at every pixel column and reaches
// into the view (otherwise it saves nothing); and the background hands the line for its own view to the
// sky, the rows and the trunks alike.
TEST(BelowRoad, RealRoadsAreCutUnderTheirTopAndTheBackgroundCutsWhatStandsBehind) {
  const float halfWidth = 8.9f, halfHeight = 5;
  for (const auto& [levelNum, at] : {std::pair{0, 60.0f}, {6, 40.0f}, {6, 150.0f}, {17, 90.0f}, {30, 120.0f}}) {
    SCOPED_TRACE("level " + std::to_string(levelNum) + " at x " + std::to_string(at));
    GameWorld w(levelNum);
    float ground = 0;
    ASSERT_TRUE(RoadHeightAt(w.level(), at, ground));
    const float bottom = ground + 1 - halfHeight;
    const std::optional<Vec4> plane = Background::BelowRoad(w.level().waves, at - halfWidth, at + halfWidth, bottom);
    ASSERT_TRUE(plane);
    for (int i = 0; i <= 256; ++i) {
      const float x = at - halfWidth + 2 * halfWidth * static_cast<float>(i) / 256;
      float top = 0;
      ASSERT_TRUE(RoadHeightAt(w.level(), x, top));
      EXPECT_LT(LineAt(*plane, x), top) << "at x " << x;
    }
    EXPECT_GT(LineAt(*plane, at), bottom) << "the cut reaches into the view";

    const Background& bg = *w.level().background;
    const Camera& camera = *Camera::Main(w.scene());
    const Vec3 c = camera.gameObject().position();
    const Vec2 half = camera.HalfExtents();
    const std::optional<Vec4> own = Background::BelowRoad(w.level().waves, c.x - half.x * 1.05f - 1, c.x + half.x * 1.05f + 1, c.y - half.y);
    for (const Material* m : {bg.mat_BackgroundGradient.get(), bg.mat_HillsGradient.get(), bg.mat_TreeTrunk.get()}) {
      SCOPED_TRACE(m->name);
      const Vec4* set = m->properties().FindVector("_Plane");
      ASSERT_TRUE(set);
      EXPECT_EQ(*set, own.value_or(Vec4{}));
    }
  }
}

}  // namespace
}  // namespace sledrun
