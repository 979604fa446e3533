// Colliders: edge chains, polygons, placement and scale, compound bodies, layers and materials.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "physics_fixture.h"
#include "platform/engine/physics_material.h"

namespace sledrun {
namespace {

using PhysicsCollider = PhysicsTest;

// Each case gets a scene of its own, hiding the fixture's, so gravity and chain order do not carry
// over. The chain wavers within 0.1 of y = 0 and the ball's radius is 0.5, so a resting ball has
// its centre roughly 0.4 to 0.6 from the axis. The bounds 0.35 and 0.7 leave a little room around
// that.
TEST_F(PhysicsCollider, EdgeChainHoldsBodiesOnEitherSideWhicheverWayItIsListed) {
  struct Case {
    const char* name;
    bool leftToRight;
    float dropFrom;  // above (+) or below (-) the edge, with gravity towards it
  };
  for (const Case& c : {Case{"left to right, from above", true, 3}, Case{"right to left, from above", false, 3},
                        Case{"left to right, from below", true, -3}}) {
    Scene scene;
    auto physics = AttachBox2DPhysics(scene);
    // Gravity pulls towards the edge from the starting side: a ball at y = -3 gets +9.81 and falls
    // upwards onto it.
    Physics2D::SetGravity(scene, {0, c.dropFrom > 0 ? -9.81f : 9.81f});
    Object* road = scene.CreateObject("road");
    std::vector<Vec2> pts;
    for (int i = 0; i <= 20; ++i) pts.push_back({i - 10.0f, 0.1f * std::sin(i * 0.7f)});
    // Same shape, opposite winding: this would expose a chain that is solid from one side only.
    if (!c.leftToRight) std::reverse(pts.begin(), pts.end());
    road->AddComponent<EdgeCollider>()->SetPoints(pts);
    Object* ball = scene.CreateObject("ball");
    ball->SetPosition({0.3f, c.dropFrom, 0});
    auto* rb = ball->AddComponent<Rigidbody>();
    ball->AddComponent<CircleCollider>()->radius = 0.5f;
    for (int i = 0; i < 360; ++i) scene.Frame(1.0f / 120);
    EXPECT_GT(std::fabs(rb->position().y), 0.35f) << c.name;
    EXPECT_LT(std::fabs(rb->position().y), 0.7f) << c.name << ": it rests against the edge";
    // The two checks above drop the sign with fabs, so the side is compared separately.
    EXPECT_EQ(rb->position().y > 0, c.dropFrom > 0) << c.name << ": it stayed on its side";
  }
}

TEST_F(PhysicsCollider, FastSledStaysOnALongRoad) {
  // 450 m of road sampled every half metre, ridden at speed: nothing may tunnel through it.
  Object* road = scene.CreateObject("road");
  // The road has a layer of its own while the sled stays on the default one, so this also relies
  // on that pair colliding.
  road->layer = 7;
  std::vector<Vec2> pts;
  for (int i = 0; i <= 900; ++i) {
    const float x = i * 0.5f;
    pts.push_back({x, -0.1f * x + 0.3f * std::sin(x * 0.2f)});
  }
  road->AddComponent<EdgeCollider>()->SetPoints(pts);
  Rigidbody* sled = Crate({1, 2}, {1.2f, 0.3f});
  // At 25 m/s the sled covers about 0.21 m per 1/120 s step, against a body 0.3 m high and a chain
  // with no thickness. A missed contact would let it drop through.
  sled->SetVelocity({25, 0});
  Seconds(6);
  const Vec2 p = sled->position();
  // Guards the height check below: a sled that got stuck early would be above the road too,
  // without having proved anything.
  ASSERT_GT(p.x, 100);
  // The road's height is worked out again from the formula that made the points, so the two must
  // change together. A sled lying flat has its centre about 0.15 above the road; the 0.2 below it
  // is slack, while a sled that fell through would be far lower.
  EXPECT_GT(p.y, -0.1f * p.x + 0.3f * std::sin(p.x * 0.2f) - 0.2f) << "above the road at x = " << p.x;
}

TEST_F(PhysicsCollider, ConcavePolygonHoldsABallInItsCup) {
  Object* cup = scene.CreateObject("cup");
  // A U shape: walls from x = -3 to -2 and from 2 to 3, both up to y = 3, joined by a floor whose
  // top is at y = 1. A ball of radius 0.5 therefore rests at 1.5, whereas a convex hull would
  // close the opening and hold it at 3.5.
  cup->AddComponent<PolygonCollider>()->SetPath({{-3, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {-2, 1}, {-2, 3}, {-3, 3}});
  Rigidbody* ball = Ball({0.5f, 5});
  Seconds(3);
  EXPECT_NEAR(ball->position().y, 1.5f, 0.03f) << "it rests on the cup's floor, not on a hull over it";
  EXPECT_NEAR(ball->position().x, 0.5f, 0.3f);
  EXPECT_EQ(Physics2D::OverlapPoint(scene, {0, 2}), nullptr) << "the hollow is empty";
  // A point within the left wall: the hollow must be empty without the walls being lost as well.
  EXPECT_EQ(Physics2D::OverlapPoint(scene, {-2.5f, 2.5f}), cup->GetComponent<Collider>());
}

// Builder handed to Instantiate. It leaves a 1 x 1 box at the origin, so the size and place the
// test looks for come from changes made afterwards.
Object* BuildStone(Scene& scene) {
  Object* o = scene.CreateObject("stone");
  o->layer = 10;
  o->AddComponent<BoxCollider>()->size = {1, 1};
  return o;
}

// Scale 10 x 4 at x = 20 makes the unit box span x 15 to 25 with its top at y = 2. The ray at x =
// 24 and the ball at x = 16 both lie outside the unscaled box, so they meet it only if the scale
// reached the world. The ball then rests at 2 + 0.5 = 2.5.
TEST_F(PhysicsCollider, ScaledAfterInstantiationCollidesAtItsScaledSize) {
  Object* stone = scene.Instantiate(BuildStone);
  Steps(1);  // the stone enters the world at its template size first
  stone->SetLocalScale({10, 4, 1});
  stone->SetPosition({20, 0, 0});
  // Queries see the change at once; bodies meet it from the next step.
  const RaycastHit top = Physics2D::Raycast(scene, {24, 50}, {0, -1});
  ASSERT_TRUE(top);
  EXPECT_NEAR(top.point.y, 2, 1e-4f);
  EXPECT_FALSE(Physics2D::Raycast(scene, {0, 50}, {0, -1})) << "nothing left where it was";
  Rigidbody* ball = Ball({16, 4});
  Seconds(1.5f);
  EXPECT_NEAR(ball->position().y, 2.5f, 0.02f);
}

TEST_F(PhysicsCollider, ColliderFollowsItsObjectTurnedAndMoved) {
  Object* plank = scene.CreateObject("plank");
  plank->AddComponent<BoxCollider>()->size = {10, 1};
  Steps(1);
  // Turned by 90°, the 10 x 1 plank stands 10 high and 1 wide, with its left face at 5 - 0.5 =
  // 4.5. The ray at y = 3 would pass over the plank if it still lay flat, so a hit proves both the
  // turn and the move.
  plank->SetRotation(90);
  plank->SetPosition({5, 0, 0});
  const RaycastHit side = Physics2D::Raycast(scene, {0, 3}, {1, 0});
  ASSERT_TRUE(side);
  EXPECT_NEAR(side.point.x, 4.5f, 1e-4f);
  EXPECT_NEAR(side.normal.x, -1, 1e-4f);
}

// The wheels have no Rigidbody, so their circles belong to the cart's body. Their lowest point is
// 0.5 + 0.25 = 0.75 below the cart's origin, which is the height it must stand at.
TEST_F(PhysicsCollider, CompoundBodyTakesItsChildrensCollidersAndItsOwnMass) {
  Ground(0);
  Object* body = scene.CreateObject("cart");
  body->SetPosition({0, 3, 0});
  auto* rb = body->AddComponent<Rigidbody>();
  rb->mass = 2;
  for (float x : {-1.0f, 1.0f}) {
    Object* wheel = scene.CreateObject("wheel", body);
    wheel->SetLocalPosition({x, -0.5f, 0});
    wheel->AddComponent<CircleCollider>()->radius = 0.25f;
  }
  Seconds(2);
  EXPECT_NEAR(body->position().y, 0.75f, 0.02f) << "it stands on its wheels";
  EXPECT_NEAR(rb->rotation(), 0, 0.5f) << "two wheels keep it level";
  // One body for the ground and one for the cart: a wheel with a static body of its own would
  // raise the count.
  EXPECT_EQ(physics->world().Stats().bodies, 2);
  // An impulse changes the velocity at once, so no step is needed before reading it: 4 / 2 kg = 2
  // m/s. Mass derived from the wheels' area would give another figure.
  rb->AddForce({4, 0}, ForceMode::Impulse);
  EXPECT_NEAR(rb->velocity().x, 2, 1e-3f) << "2 kg, whatever the wheels weigh";
}

// The pair is set as (3, 4) and read as (4, 3). expectedY is a resting height when the layers
// collide, but an upper bound when they do not: in 1.5 s of free fall from y = 2 the ball drops
// about 11 m, well past -1.
TEST_F(PhysicsCollider, LayerMatrixDisablesAPair) {
  struct Case {
    bool collide;
    float expectedY;
  };
  for (const Case& c : {Case{true, 0.5f}, Case{false, -1}}) {
    Scene scene;
    auto physics = AttachBox2DPhysics(scene);
    Physics2D::SetLayerCollision(scene, 3, 4, c.collide);
    EXPECT_EQ(Physics2D::GetLayerCollision(scene, 4, 3), c.collide) << "the matrix is symmetric";
    EXPECT_TRUE(Physics2D::GetLayerCollision(scene, 3, 3));
    Object* ground = scene.CreateObject("ground");
    ground->layer = 4;
    ground->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {20, 1};
    Object* ball = scene.CreateObject("ball");
    ball->layer = 3;
    ball->SetPosition({0, 2, 0});
    auto* rb = ball->AddComponent<Rigidbody>();
    ball->AddComponent<CircleCollider>();
    for (int i = 0; i < 180; ++i) scene.Frame(1.0f / 120);
    if (c.collide)
      EXPECT_NEAR(rb->position().y, c.expectedY, 0.02f);
    else
      EXPECT_LT(rb->position().y, c.expectedY);
  }
}

// Both changes are made while the colliders already exist, first to the matrix and then to the
// ground's layer. After the first, 30 steps (0.25 s) of free fall lower the ball by about 0.3,
// from 0.5 to about 0.2.
TEST_F(PhysicsCollider, MatrixChangeAndLayerChangeApplyToExistingColliders) {
  Object* ground = Ground(0, 100, 4);
  Rigidbody* ball = Ball({0, 0.5f}, 0.5f, 3);
  Steps(30);
  ASSERT_NEAR(ball->position().y, 0.5f, 0.02f);
  Physics2D::SetLayerCollision(scene, 3, 4, false);
  Steps(30);
  EXPECT_LT(ball->position().y, 0.3f) << "it sinks through";
  // Lifted out of the ground first, so that it lands from above. The pair 3 and 4 stays disabled;
  // it is the ground's move to layer 5 that stops the ball.
  ball->gameObject().SetPosition({0, 2, 0});
  ground->layer = 5;
  Seconds(1.5f);
  EXPECT_NEAR(ball->position().y, 0.5f, 0.02f) << "the ground moved to a layer the ball meets";
}

// Friction depends on both surfaces and is read from the material when a collider is switched on.
// The test changes the materials, then renews the ground and the crate one after the other,
// checking the speed after each stage.
TEST_F(PhysicsCollider, MaterialChangeTakesEffectOnlyAfterSwitchingOffAndOn) {
  auto ice = std::make_shared<PhysicsMaterial>();
  ice->friction = 0;
  Object* ground = Ground(0);
  auto* surface = ground->GetComponent<Collider>();
  surface->sharedMaterial = ice;
  Rigidbody* crate = Crate({0, 0.5f});
  crate->gameObject().GetComponent<Collider>()->sharedMaterial = ice;
  // Lets the contact form on ice before the crate gets its speed.
  Steps(5);
  crate->SetVelocity({5, 0});
  Seconds(0.5f);
  EXPECT_NEAR(crate->velocity().x, 5, 0.01f) << "ice: no friction";

  ice->friction = 1;  // changed in place: the touching contact keeps the old surface
  auto rough = std::make_shared<PhysicsMaterial>();
  rough->friction = 1;
  surface->sharedMaterial = rough;  // and a new material, also unseen until off and on
  Seconds(0.25f);
  EXPECT_NEAR(crate->velocity().x, 5, 0.01f);

  surface->SetEnabled(false);
  surface->SetEnabled(true);
  Seconds(0.25f);
  // Friction 1 (mixed with the crate's 0 it is still 0): only the ground changed, so nothing yet.
  EXPECT_NEAR(crate->velocity().x, 5, 0.01f);
  // The crate still shares the ice material, whose friction was raised to 1 in place; switching
  // its collider off and on makes that value count. Braking at 9.81 m/s² for 0.25 s takes off
  // about 2.5, leaving roughly 2.5 m/s, below the 3.5 allowed.
  auto* crateCollider = crate->gameObject().GetComponent<Collider>();
  crateCollider->SetEnabled(false);
  crateCollider->SetEnabled(true);
  Seconds(0.25f);
  EXPECT_LT(crate->velocity().x, 3.5f) << "both surfaces rough now: g·0.25 s of braking";
}

TEST_F(PhysicsCollider, BouncinessComesFromTheMaterial) {
  auto rubber = std::make_shared<PhysicsMaterial>();
  rubber->bounciness = 1;
  Ground(0)->GetComponent<Collider>()->sharedMaterial = rubber;
  Rigidbody* ball = Ball({0, 5});
  // The ball falls 4.5 m before touching, which takes about 0.96 s. Measuring from 1.2 s on keeps
  // the starting height of 5 out of the maximum, and the following second covers the top of the
  // rebound at about 1.9 s.
  Seconds(1.2f);
  float highest = 0;
  for (int i = 0; i < 120; ++i) {
    Steps(1);
    highest = std::max(highest, ball->position().y);
  }
  EXPECT_GT(highest, 4) << "back up near where it fell from";
}

TEST_F(PhysicsCollider, SwitchedOffOrInactiveColliderLeavesTheWorld) {
  Object* ground = Ground(0);
  Collider* surface = ground->GetComponent<Collider>();
  Rigidbody* ball = Ball({0, 2});
  Seconds(1);
  ASSERT_NEAR(ball->position().y, 0.5f, 0.02f);
  // Taken while everything is present, as the base for the comparison after switching off.
  const int pieces = physics->world().Stats().pieces;

  ground->SetActive(false);
  EXPECT_LT(physics->world().Stats().pieces, pieces) << "at once, not at the next step";
  // Starts below the ground's top face, under the resting ball, so the ball cannot be what the ray
  // hits.
  EXPECT_FALSE(Physics2D::Raycast(scene, {0, -0.2f}, {0, -1}, 5, LayerMaskOf({0})));
  ground->SetActive(true);
  ball->gameObject().SetPosition({0, 2, 0});
  Seconds(1);
  EXPECT_NEAR(ball->position().y, 0.5f, 0.02f);

  surface->enabled = false;  // the plain field, seen at the next step
  Seconds(0.5f);
  EXPECT_LT(ball->position().y, 0);
}

TEST_F(PhysicsCollider, TriggerFlagCanChangeAtRunTime) {
  Object* ground = Ground(0);
  Rigidbody* ball = Ball({0, 2});
  Seconds(1);
  ASSERT_NEAR(ball->position().y, 0.5f, 0.02f);
  // Set while the ball rests on the ground: the existing contact must stop holding it, not just
  // later ones.
  ground->GetComponent<Collider>()->isTrigger = true;
  Seconds(0.5f);
  EXPECT_LT(ball->position().y, 0);
}

TEST_F(PhysicsCollider, ColliderMovesToARigidbodyAddedLater) {
  Object* o = scene.CreateObject("late");
  o->SetPosition({0, 5, 0});
  o->AddComponent<BoxCollider>();
  // Gives the collider time to enter the world as a static one, so that adding the Rigidbody has
  // to move it rather than create it.
  Steps(5);
  EXPECT_NEAR(o->position().y, 5, 1e-6f) << "a static collider of its own";
  Collider* c = o->GetComponent<Collider>();
  EXPECT_EQ(c->attachedRigidbody(), nullptr);
  auto* rb = o->AddComponent<Rigidbody>();
  // Already true before the next step, so code that adds a body may ask for it straight away.
  EXPECT_EQ(c->attachedRigidbody(), rb);
  Seconds(0.5f);
  EXPECT_LT(o->position().y, 4.5f);
  EXPECT_EQ(physics->world().Stats().bodies, 1) << "its own static body is gone";
  const RaycastHit hit = Physics2D::Raycast(scene, {0, 20}, {0, -1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, c);
  EXPECT_EQ(hit.rigidbody, rb);
}

}  // namespace
}  // namespace sledrun
