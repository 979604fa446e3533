// Ray casts and the point query against layer masks.
#include <gtest/gtest.h>

#include <cmath>

#include "physics_fixture.h"

namespace sledrun {
namespace {

class PhysicsQuery : public PhysicsTest {
 protected:
  // From the ground up: a road on layer 7 (top at y = 0), a stone on layer 10 (top at y = 2) and a
  // trigger area on layer 7 above both (y 4..6), all around x = 0.
  void SetUp() override {
    road = Ground(0, 40, 7)->GetComponent<Collider>();
    Object* s = scene.CreateObject("stone");
    s->layer = 10;
    s->SetPosition({0, 1, 0});
    auto* rock = s->AddComponent<BoxCollider>();
    rock->size = {2, 2};
    stone = rock;
    Object* a = scene.CreateObject("area");
    a->layer = 7;
    a->SetPosition({0, 5, 0});
    auto* box = a->AddComponent<BoxCollider>();
    box->size = {4, 2};
    box->isTrigger = true;
    area = box;
  }

 public:
  Collider* road = nullptr;
  Collider* stone = nullptr;
  Collider* area = nullptr;
};

TEST_F(PhysicsQuery, RaycastFindsTheClosestColliderInTheMaskSkippingTriggers) {
  struct Case {
    const char* name;
    LayerMask mask;
    Collider* PhysicsQuery::*expected;
    float y;
  };
  const Case cases[] = {
      {"road only", LayerMaskOf({7}), &PhysicsQuery::road, 0},
      {"road and stones", LayerMaskOf({7, 10}), &PhysicsQuery::stone, 2},
      {"everything", kAllLayers, &PhysicsQuery::stone, 2},
      {"stones only", LayerMaskOf({10}), &PhysicsQuery::stone, 2},
  };
  for (const Case& c : cases) {
    const RaycastHit hit = Physics2D::Raycast(scene, {0.3f, 1000}, {0, -1}, 100000, c.mask);
    ASSERT_TRUE(hit) << c.name;
    EXPECT_EQ(hit.collider, this->*c.expected) << c.name;
    EXPECT_NEAR(hit.point.x, 0.3f, 1e-4f) << c.name;
    EXPECT_NEAR(hit.point.y, c.y, 1e-3f) << c.name;
    EXPECT_NEAR(hit.normal.y, 1, 1e-5f) << c.name;
    EXPECT_NEAR(hit.distance, 1000 - c.y, 1e-2f) << c.name;
    EXPECT_EQ(hit.rigidbody, nullptr);
  }
  EXPECT_FALSE(Physics2D::Raycast(scene, {0.3f, 1000}, {0, -1}, 100000, LayerMaskOf({3})));
}

TEST_F(PhysicsQuery, RaycastStopsAtItsDistanceAndNeedsADirection) {
  EXPECT_FALSE(Physics2D::Raycast(scene, {0, 10}, {0, -1}, 7.9f));
  EXPECT_TRUE(Physics2D::Raycast(scene, {0, 10}, {0, -1}, 8.1f));
  EXPECT_TRUE(Physics2D::Raycast(scene, {0, 10}, {0, -3}, 8.1f)) << "the direction's length does not matter";
  EXPECT_FALSE(Physics2D::Raycast(scene, {0, 10}, {0, 0}));
}

TEST_F(PhysicsQuery, RaycastNormalFollowsTheSurface) {
  Object* slope = scene.CreateObject("slope");
  slope->layer = 3;
  slope->SetPosition({100, 0, 0});
  slope->SetRotation(30);
  slope->AddComponent<BoxCollider>()->size = {20, 1};
  const RaycastHit hit = Physics2D::Raycast(scene, {100, 50}, {0, -1}, Physics2D::kInfinity, LayerMaskOf({3}));
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.normal.x, -0.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.y, std::sqrt(3.0f) / 2, 1e-4f);
  EXPECT_NEAR(hit.point.y, 0.5f / std::cos(0.5235988f), 1e-3f);
}

TEST_F(PhysicsQuery, RaycastMeetsAnEdgeFromEitherSide) {
  Object* ledge = scene.CreateObject("ledge");
  ledge->layer = 3;
  ledge->AddComponent<EdgeCollider>()->SetPoints({{50, 0}, {52, 0.5f}, {54, 0}});
  const LayerMask m = LayerMaskOf({3});
  const RaycastHit down = Physics2D::Raycast(scene, {53, 10}, {0, -1}, 100, m);
  const RaycastHit up = Physics2D::Raycast(scene, {53, -10}, {0, 1}, 100, m);
  ASSERT_TRUE(down);
  ASSERT_TRUE(up);
  EXPECT_NEAR(down.point.y, 0.25f, 1e-4f);
  EXPECT_NEAR(up.point.y, 0.25f, 1e-4f);
  EXPECT_GT(down.normal.y, 0.9f) << "facing the ray";
  EXPECT_LT(up.normal.y, -0.9f);
}

TEST_F(PhysicsQuery, RaycastReportsTheBodyOfACompoundCollider) {
  Object* cart = scene.CreateObject("cart");
  cart->SetPosition({-10, 10, 0});
  auto* rb = cart->AddComponent<Rigidbody>();
  Object* part = scene.CreateObject("part", cart);
  auto* c = part->AddComponent<CircleCollider>();
  const RaycastHit hit = Physics2D::Raycast(scene, {-10, 20}, {0, -1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, c);
  EXPECT_EQ(hit.rigidbody, rb);
  EXPECT_NEAR(hit.point.y, 10.5f, 1e-3f);
}

TEST_F(PhysicsQuery, OverlapPointReturnsTheColliderAtAPoint) {
  struct Case {
    const char* name;
    Vec2 point;
    LayerMask mask;
    Collider* PhysicsQuery::*expected;  // null member: nothing there
  };
  const Case cases[] = {
      {"inside the stone", {0.5f, 1}, kAllLayers, &PhysicsQuery::stone},
      {"inside the road", {10, -0.5f}, kAllLayers, &PhysicsQuery::road},
      {"inside the trigger area", {1, 5}, kAllLayers, &PhysicsQuery::area},
      {"stone masked out", {0.5f, 1}, LayerMaskOf({7}), nullptr},
      {"in the air", {10, 3}, kAllLayers, nullptr},
  };
  for (const Case& c : cases) {
    Collider* found = Physics2D::OverlapPoint(scene, c.point, c.mask);
    EXPECT_EQ(found, c.expected ? this->*c.expected : nullptr) << c.name;
  }
}

TEST_F(PhysicsQuery, OverlapPointFindsMovingBodiesWhereTheyAre) {
  Rigidbody* crate = Crate({20, 10});
  Seconds(0.5f);
  const Vec2 p = crate->position();
  EXPECT_EQ(Physics2D::OverlapPoint(scene, p), crate->gameObject().GetComponent<Collider>());
  EXPECT_EQ(Physics2D::OverlapPoint(scene, {20, 10}), nullptr);
}

TEST(PhysicsQueryEdges, EdgesHaveNoAreaForThePointQuery) {
  Scene scene;
  auto physics = AttachBox2DPhysics(scene);
  Object* o = scene.CreateObject("edge");
  o->AddComponent<EdgeCollider>()->SetPoints({{-1, 0}, {1, 0}});
  EXPECT_EQ(Physics2D::OverlapPoint(scene, {0, 0}), nullptr);
  EXPECT_TRUE(Physics2D::Raycast(scene, {0, 1}, {0, -1}));
}

}  // namespace
}  // namespace sledrun
