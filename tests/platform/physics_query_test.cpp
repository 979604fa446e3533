// Ray casts and the point query against layer masks.
#include <gtest/gtest.h>

#include <cmath>

#include "physics_fixture.h"

namespace sledrun {
namespace {

// Shared setting for the query tests. None of its objects has a Rigidbody, so hits on them report
// no body and positions hold without stepping. The trigger area shares layer 7 with the road, so a
// mask cannot tell them apart and a ray has to skip the area for being a trigger.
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
  // Public because the case tables take pointers such as &PhysicsQuery::road; a derived test class
  // may not form those for a protected member through the base's name.
  Collider* road = nullptr;
  Collider* stone = nullptr;
  Collider* area = nullptr;
};

// The ray comes down at x = 0.3 through the trigger area, the stone and the road, in that order.
// The mask decides which is reported: layer 7 alone passes the stone and gives the road at y = 0,
// whereas adding layer 10 gives the stone at y = 2.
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
    // From y = 1000 to the stone's top is 998. The tolerance is wider than for the point, since
    // float error grows with the length of the ray.
    EXPECT_NEAR(hit.distance, 1000 - c.y, 1e-2f) << c.name;
    EXPECT_EQ(hit.rigidbody, nullptr);
  }
  // Nothing is on layer 3, so the ray passes through everything.
  EXPECT_FALSE(Physics2D::Raycast(scene, {0.3f, 1000}, {0, -1}, 100000, LayerMaskOf({3})));
}

TEST_F(PhysicsQuery, RaycastStopsAtItsDistanceAndNeedsADirection) {
  // The stone's top is 8 below the start, so 7.9 falls just short and 8.1 just reaches. The
  // trigger's top is only 4 away and does not count.
  EXPECT_FALSE(Physics2D::Raycast(scene, {0, 10}, {0, -1}, 7.9f));
  EXPECT_TRUE(Physics2D::Raycast(scene, {0, 10}, {0, -1}, 8.1f));
  EXPECT_TRUE(Physics2D::Raycast(scene, {0, 10}, {0, -3}, 8.1f)) << "the direction's length does not matter";
  // A zero direction cannot be normalised; the query answers with no hit.
  EXPECT_FALSE(Physics2D::Raycast(scene, {0, 10}, {0, 0}));
}

// A box turned by 30° has its top normal at (-sin 30°, cos 30°) = (-0.5, 0.866). The ray goes down
// through the box's centre, where the top face lies 0.5 / cos 30°, about 0.577, above it. The
// constant 0.5235988 is 30° in radians.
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

// At x = 53, halfway from (52, 0.5) to (54, 0), the edge is at y = 0.25. Both rays must find that
// same point, with normals that differ in sign.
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

// The circle is on a child and the Rigidbody on its parent, so the hit names two different
// objects. No frame has run, so the query itself has to bring the new body into the world.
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

// Unlike a ray, the point query does report triggers, as the area case shows. The points are
// chosen so that the colliders do not overlap there, which leaves one possible answer.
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
    // A null member pointer must not be applied to the object, so it is tested first and stands
    // for an expected nullptr.
    EXPECT_EQ(found, c.expected ? this->*c.expected : nullptr) << c.name;
  }
}

TEST_F(PhysicsQuery, OverlapPointFindsMovingBodiesWhereTheyAre) {
  Rigidbody* crate = Crate({20, 10});
  // Half a second of fall is about 1.2 m, more than the crate's half height of 0.5, so its old
  // centre is clear by then.
  Seconds(0.5f);
  const Vec2 p = crate->position();
  EXPECT_EQ(Physics2D::OverlapPoint(scene, p), crate->gameObject().GetComponent<Collider>());
  EXPECT_EQ(Physics2D::OverlapPoint(scene, {20, 10}), nullptr);
}

// A query skips its sync when nothing changed since the last one, so each kind of change made between
// two queries must still reach the second: a probe box (2 x 2 on layer 3 at x = 50, under a holder)
// is found by a first query, changed without a frame, and looked for again.
TEST(PhysicsQuerySync, EveryChangeBetweenTwoQueriesReachesTheSecond) {
  // What a change may act on. The scene is included because some changes create an object or run a
  // query of their own.
  struct Probe {
    Object* holder;
    Object* object;
    BoxCollider* box;
    Scene& scene;
  };
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture and must reach
    // everything through the Probe.
    void (*change)(Probe&);
    Vec2 point;   // where the second query looks
    bool found;   // whether it finds the probe there
  };
  constexpr LayerMask kProbeLayer = LayerMaskOf({3});
  // The second point is picked to tell old from new. The probe first covers x 49 to 51, so 50.8 is
  // inside it at full size and outside once it is shrunk to a tenth of its scale or to a size of
  // 0.1. Turning the holder by 90° about the origin carries the probe from (50, 0) to (0, 50).
  const Case cases[] = {
      {"its object moved", [](Probe& p) { p.object->SetPosition({60, 0, 0}); }, {60, 0}, true},
      {"its object moved away", [](Probe& p) { p.object->SetPosition({60, 0, 0}); }, {50, 0}, false},
      {"its holder moved", [](Probe& p) { p.holder->SetLocalPosition({0, 10, 0}); }, {50, 10}, true},
      {"its holder turned", [](Probe& p) { p.holder->SetLocalRotation(90); }, {0, 50}, true},
      {"its object scaled down", [](Probe& p) { p.object->SetLocalScale({0.1f, 0.1f, 1}); }, {50.8f, 0}, false},
      {"its size", [](Probe& p) { p.box->size = {0.1f, 0.1f}; }, {50.8f, 0}, false},
      {"its offset", [](Probe& p) { p.box->offset = {10, 0}; }, {60, 0}, true},
      {"its layer", [](Probe& p) { p.object->layer = 4; }, {50, 0}, false},
      {"switched off by its field", [](Probe& p) { p.box->enabled = false; }, {50, 0}, false},
      {"its holder switched off", [](Probe& p) { p.holder->SetActive(false); }, {50, 0}, false},
      {"its holder switched off, seen, and on again",
       [](Probe& p) {
         p.holder->SetActive(false);
         // Makes the switched-off state reach the world before it is undone. Without this query,
         // off and on again would look like no change at all.
         Physics2D::OverlapPoint(p.scene, {50, 0});
         p.holder->SetActive(true);
       },
       {50, 0}, true},
      {"moved under another parent",
       [](Probe& p) {
         Object* far = p.scene.CreateObject("far");
         far->SetPosition({0, 100, 0});
         // With false the local position (50, 0) is kept, so under a parent at (0, 100) the probe
         // lands at (50, 100).
         p.object->SetParent(far, false);
       },
       {50, 100}, true},
      {"a body added and taken out of the simulation",
       [](Probe& p) { p.object->AddComponent<Rigidbody>()->simulated = false; }, {50, 0}, false},
  };
  for (const Case& c : cases) {
    // A fresh scene and world per case, since the changes would otherwise pile up.
    Scene scene;
    auto physics = AttachBox2DPhysics(scene);
    Probe p{scene.CreateObject("holder"), nullptr, nullptr, scene};
    p.object = scene.CreateObject("probe", p.holder);
    p.object->layer = 3;
    p.object->SetPosition({50, 0, 0});
    p.box = p.object->AddComponent<BoxCollider>();
    p.box->size = {2, 2};
    // More than a check of the setup: this query takes in the newly built probe, so the one after
    // the change has only that change to notice.
    ASSERT_EQ(Physics2D::OverlapPoint(scene, {50, 0}, kProbeLayer), p.box) << c.name;
    c.change(p);
    // Compares with the probe's box rather than with null, so finding some other collider does not
    // count as finding it.
    EXPECT_EQ(Physics2D::OverlapPoint(scene, c.point, kProbeLayer) == p.box, c.found) << c.name;
  }
}

// No frame runs here, so the three changes can reach the rays only through the queries. The ball
// sits at the origin, which makes the hit height equal to its radius.
TEST(PhysicsQuerySync, RaysSeeATriggerFlagAndARadiusChangedSinceTheLastQuery) {
  Scene scene;
  auto physics = AttachBox2DPhysics(scene);
  Object* o = scene.CreateObject("ball");
  auto* ball = o->AddComponent<CircleCollider>();
  ball->radius = 1;
  ASSERT_NEAR(Physics2D::Raycast(scene, {0, 10}, {0, -1}).point.y, 1, 1e-3f);
  ball->radius = 2;
  EXPECT_NEAR(Physics2D::Raycast(scene, {0, 10}, {0, -1}).point.y, 2, 1e-3f);
  ball->isTrigger = true;
  EXPECT_FALSE(Physics2D::Raycast(scene, {0, 10}, {0, -1})) << "rays pass through triggers";
}

// The physics writes a body's pose back without asking for another sync; a body carried along below
// it (a static one here, which the world does not move itself) must still be where its object is.
TEST_F(PhysicsQuery, ABodyCarriedByAFallingBodyIsFoundWhereItWasCarried) {
  Rigidbody* crate = Crate({30, 30});
  Object* rider = scene.CreateObject("rider", &crate->gameObject());
  rider->SetLocalPosition({0, 2, 0});
  rider->layer = 3;
  rider->AddComponent<Rigidbody>()->bodyType = BodyType::Static;
  Collider* seat = rider->AddComponent<CircleCollider>();
  // Brings both bodies into the world at their starting places, so the later query has an older
  // position it could wrongly answer from.
  ASSERT_EQ(Physics2D::OverlapPoint(scene, {30, 32}, LayerMaskOf({3})), seat);
  Steps(120);
  // The crate falls about 4.9 m in this second, taking the rider from y = 32 to about 27. The
  // rider's place is read from its object, and the world must agree with it.
  const Vec3 now = rider->position();
  ASSERT_LT(now.y, 29) << "the crate fell";
  EXPECT_EQ(Physics2D::OverlapPoint(scene, {now.x, now.y}, LayerMaskOf({3})), seat);
  // The old place must be empty too: the rider's collider was moved along, not left behind.
  EXPECT_EQ(Physics2D::OverlapPoint(scene, {30, 32}, LayerMaskOf({3})), nullptr);
}

TEST(PhysicsQueryEdges, EdgesHaveNoAreaForThePointQuery) {
  Scene scene;
  auto physics = AttachBox2DPhysics(scene);
  Object* o = scene.CreateObject("edge");
  o->AddComponent<EdgeCollider>()->SetPoints({{-1, 0}, {1, 0}});
  // The point lies exactly on the edge and is still not found, while the ray below does hit the
  // same chain.
  EXPECT_EQ(Physics2D::OverlapPoint(scene, {0, 0}), nullptr);
  EXPECT_TRUE(Physics2D::Raycast(scene, {0, 1}, {0, -1}));
}

}  // namespace
}  // namespace sledrun
