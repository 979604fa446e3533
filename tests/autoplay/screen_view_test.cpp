// The autoplayer's view holds what the camera's rectangle shows and nothing else.
#include <gtest/gtest.h>

#include "autoplay/screen_view_builder.h"
#include "level/game_world.h"
#include "core/layers.h"
#include "platform/engine/camera.h"
#include "platform/engine/collider.h"
#include "platform/engine/physics2d.h"

namespace sledrun {
namespace {

bool Inside(const ScreenView& v, Vec2 p) { return v.Shows(p); }

TEST(ScreenView, EverythingInItLiesInsideTheRectangleAndNothingOutsideIsMissed) {
  GameWorld world(12);
  const Level& level = world.level();
  ASSERT_FALSE(level.obstacles.empty());
  const Vec3 o = level.obstacles.front().object->position();
  // A rectangle just past the first obstacle, and one that holds it.
  const ScreenView past = ViewOfRectangle(world.scene(), {o.x + 0.5f, o.y - 10}, {o.x + 30, o.y + 10});
  const ScreenView over = ViewOfRectangle(world.scene(), {o.x - 15, o.y - 10}, {o.x + 15, o.y + 10});
  auto hasObstacleAt = [](const ScreenView& v, Vec3 at) {
    for (const ScreenView::Thing& t : v.things)
      if (t.position.x == at.x && t.position.y == at.y) return true;
    return false;
  };
  EXPECT_FALSE(hasObstacleAt(past, o));
  EXPECT_TRUE(hasObstacleAt(over, o));
  for (const ScreenView* v : {&past, &over}) {
    for (const ScreenView::Thing& t : v->things) EXPECT_TRUE(Inside(*v, t.position)) << t.position.x;
    ASSERT_FALSE(v->road.empty());
    for (const ScreenView::RoadSample& s : v->road) {
      EXPECT_GE(s.x, v->viewMin.x);
      EXPECT_LE(s.x, v->viewMax.x);
      if (s.road) { EXPECT_TRUE(Inside(*v, {s.x, s.y})) << s.x; }
    }
  }
  // Every coin of the level inside the rectangle is in the view, each once.
  int coinsInside = 0, coinsSeen = 0;
  for (const Ref<Object>& c : level.coinsArray)
    if (c && Inside(over, {c->position().x, c->position().y})) ++coinsInside;
  for (const ScreenView::Thing& t : over.things) coinsSeen += t.kind == ScreenView::ThingKind::Coin;
  EXPECT_EQ(coinsSeen, coinsInside);
}

TEST(ScreenView, AGapShowsAsNoRoadAndTheRoadBelowTheRectangleIsNotSeen) {
  GameWorld world(12);
  const Level& level = world.level();
  ASSERT_GE(level.waves.size(), 2u);
  const float edge = level.waves[0].vertexR.x, far = level.waves[1].vertexL.x;
  const float y = level.waves[0].vertexR.y;
  const ScreenView v = ViewOfRectangle(world.scene(), {edge - 5, y - 8}, {far + 5, y + 8});
  for (const ScreenView::RoadSample& s : v.road) {
    if (s.x < edge - 0.5f || s.x > far + 0.5f) { EXPECT_TRUE(s.road) << s.x; }
    if (s.x > edge + 0.5f && s.x < far - 0.5f) { EXPECT_FALSE(s.road) << s.x; }
  }
  // The same road seen through a rectangle that ends above it holds no road at all.
  const ScreenView high = ViewOfRectangle(world.scene(), {edge - 5, y + 5}, {edge, y + 15});
  for (const ScreenView::RoadSample& s : high.road) EXPECT_FALSE(s.road || s.cliff) << s.x;
}

TEST(ScreenView, TheScreenIsTheMainCamerasRectangle) {
  GameWorld world(12);
  const Camera& camera = *Camera::Main(world.scene());
  const ScreenView v = ViewOfScreen(world.scene());
  const Vec3 c = camera.gameObject().position();
  const Vec2 half = camera.HalfExtents();
  EXPECT_FLOAT_EQ(v.viewMin.x, c.x - half.x);
  EXPECT_FLOAT_EQ(v.viewMax.y, c.y + half.y);
  // The rider on the launch pad is in view on the main screen.
  EXPECT_TRUE(v.rider.present);
  EXPECT_TRUE(Inside(v, v.rider.position));
}

// A player sees how tall and wide an obstacle is: a ray straight down onto its middle meets its top at
// the height the view gives, and rays just clear of its sides meet the road beside it, not it.
TEST(ScreenView, EachObstacleComesWithTheSizeItIsDrawnAt) {
  GameWorld world(12);
  const Level& level = world.level();
  ASSERT_FALSE(level.obstacles.empty());
  const Vec3 o = level.obstacles.front().object->position();
  const ScreenView v = ViewOfRectangle(world.scene(), {o.x - 15, o.y - 10}, {o.x + 15, o.y + 10});
  const ScreenView::Thing* seen = nullptr;
  for (const ScreenView::Thing& t : v.things)
    if (t.position.x == o.x && t.position.y == o.y) seen = &t;
  ASSERT_NE(seen, nullptr);
  EXPECT_GT(seen->height, 0.3f);
  EXPECT_GT(seen->halfWidth, 0.3f);
  auto topAt = [&](float x) {
    const RaycastHit hit = Physics2D::Raycast(world.scene(), {x, o.y + 20}, {0, -1}, 40, Layers::kStoneMask);
    return hit ? std::pair{hit.point.y, hit.collider->gameObject().layer == Layers::kObstacle} : std::pair{-1e9f, false};
  };
  // The outline's highest point need not be over its origin: the top seen anywhere over it is at most
  // the view's height, and somewhere near it.
  float highest = -1e9f;
  for (float dx = -seen->halfWidth; dx <= seen->halfWidth; dx += 0.05f) {
    const auto [y, onObstacle] = topAt(o.x + dx);
    if (onObstacle) highest = std::max(highest, y);
  }
  EXPECT_NEAR(highest, o.y + seen->height, 0.1f);
  for (const float side : {-1.0f, 1.0f}) EXPECT_FALSE(topAt(o.x + side * (seen->halfWidth + 0.05f)).second) << side;
}

}  // namespace
}  // namespace sledrun
