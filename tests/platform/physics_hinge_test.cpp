// Hinge joints: limits, the automatic and the moved connected anchor, switching off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "physics_fixture.h"
#include "platform/engine/hinge_joint.h"

namespace sledrun {
namespace {

using PhysicsHinge = PhysicsTest;

// A 2 m bar whose left end is pinned at the world origin; gravity swings its free end down.
HingeJoint* PinnedBar(PhysicsTest& t, Rigidbody*& rb) {
  // The crate is centred at (1, 0) and 2 long, so the local anchor (-1, 0) falls on the world
  // origin. No connected body is set, which pins the bar to the world. The body is handed back
  // through rb because callers need it as well as the joint.
  rb = t.Crate({1, 0}, {2, 0.2f});
  auto* j = rb->gameObject().AddComponent<HingeJoint>();
  j->anchor = {-1, 0};
  return j;
}

// Goes through the object's transform, so it tells where the bar's end really is. For a joint
// pinned to the world this can be compared directly with connectedAnchor.
Vec2 WorldAnchor(const HingeJoint* j) {
  const Vec3 p = j->gameObject().TransformPoint({j->anchor.x, j->anchor.y, 0});
  return {p.x, p.y};
}

// The bar starts level and falls clockwise, so its angle runs negative. Without limits it must
// pass -150°; with them it must stop within 2° of -30°. The upper limit is set too but is not
// tested.
TEST_F(PhysicsHinge, LimitsHoldTheSwing) {
  struct Case {
    bool useLimits;
    float lowest;  // the smallest joint angle reached, degrees
  };
  for (const Case& c : {Case{false, -150}, Case{true, -30}}) {
    Scene scene;
    auto physics = AttachBox2DPhysics(scene);
    Object* o = scene.CreateObject("bar");
    o->SetPosition({1, 0, 0});
    auto* rb = o->AddComponent<Rigidbody>();
    o->AddComponent<BoxCollider>()->size = {2, 0.2f};
    auto* j = o->AddComponent<HingeJoint>();
    j->anchor = {-1, 0};
    j->useLimits = c.useLimits;
    j->lowerAngle = -30;
    j->upperAngle = 30;
    float lowest = 0;
    for (int i = 0; i < 240; ++i) {
      scene.Frame(1.0f / 120);
      // The minimum over two seconds is kept because the bar may have swung back by the time the
      // loop ends.
      lowest = std::min(lowest, j->jointAngle());
    }
    EXPECT_NEAR(j->jointAngle(), rb->rotation(), 1e-3f) << "pinned to the world, formed level";
    if (c.useLimits) {
      EXPECT_GT(lowest, c.lowest - 2) << "the limit holds";
      EXPECT_LT(lowest, c.lowest + 2) << "and the bar reaches it";
    } else {
      EXPECT_LT(lowest, c.lowest) << "it swings on past the limit it does not use";
    }
    // Limits must not be met by letting the pinned end drift: local (-1, 0) has to stay at the
    // origin.
    const Vec3 pin = o->TransformPoint({-1, 0, 0});
    EXPECT_NEAR(pin.x, 0, 0.02f);
    EXPECT_NEAR(pin.y, 0, 0.02f);
  }
}

TEST_F(PhysicsHinge, MovingTheConnectedAnchorDragsTheBodyAlong) {
  Rigidbody* rb = nullptr;
  HingeJoint* j = PinnedBar(*this, rb);
  // Damping calms the swing, so the anchor can be measured closely after the move.
  rb->linearDamping = 2;
  Seconds(1);
  EXPECT_NEAR(j->connectedAnchor.x, 0, 1e-4f) << "configured where the anchors met";
  EXPECT_NEAR(WorldAnchor(j).x, 0, 0.02f);

  // Written while the joint is formed and with automatic configuration left alone: the new value
  // must hold and not be worked out again from where the bodies are.
  j->connectedAnchor = {3, 1};
  Seconds(1);
  EXPECT_NEAR(WorldAnchor(j).x, 3, 0.05f);
  EXPECT_NEAR(WorldAnchor(j).y, 1, 0.05f);
}

TEST_F(PhysicsHinge, ConnectedAnchorIsInTheConnectedBodysSpace) {
  Rigidbody* torso = Crate({0, 5}, {1, 2});
  // Kinematic, so neither gravity nor the leg's pull moves the torso, and the expected world
  // positions stay fixed.
  torso->bodyType = BodyType::Kinematic;
  torso->gameObject().SetRotation(90);
  Rigidbody* leg = Crate({1.5f, 5}, {1, 0.3f});
  auto* j = leg->gameObject().AddComponent<HingeJoint>();
  j->connectedBody = torso;
  j->anchor = {-0.5f, 0};
  // The joint forms during the step, and that is when the connected anchor is filled in.
  Steps(1);
  ASSERT_TRUE(j->IsFormed());
  // The leg's anchor sat at world (1, 5): one unit along the torso's local -y once it is turned 90°.
  EXPECT_NEAR(j->connectedAnchor.x, 0, 1e-4f);
  EXPECT_NEAR(j->connectedAnchor.y, -1, 1e-4f);

  // Turned by 90°, the torso's local (0, -0.8) points to world (0.8, 0). Added to its position (0,
  // 5), this puts the pin at (0.8, 5).
  j->autoConfigureConnectedAnchor = false;
  j->connectedAnchor = {0, -0.8f};  // raised by 0.2 in the torso's frame: 0.2 to the left in the world
  Seconds(0.5f);
  EXPECT_NEAR(WorldAnchor(j).x, 0.8f, 0.03f);
  EXPECT_NEAR(WorldAnchor(j).y, 5, 0.03f);
}

TEST_F(PhysicsHinge, SwitchedOffJointLetsGo) {
  Rigidbody* rb = nullptr;
  HingeJoint* j = PinnedBar(*this, rb);
  Seconds(0.5f);
  ASSERT_TRUE(j->IsFormed());
  j->enabled = false;
  Seconds(1);
  EXPECT_FALSE(j->IsFormed());
  // A second of free fall is almost 5 m, while a bar still pinned would keep its centre within
  // about 1 m of the origin.
  EXPECT_LT(rb->position().y, -3) << "it fell free";
  EXPECT_EQ(physics->world().Stats().joints, 0);
}

TEST_F(PhysicsHinge, DestroyingAJoinedBodyTakesTheJointWithIt) {
  Rigidbody* torso = Crate({0, 5});
  Rigidbody* arm = Crate({1, 5});
  auto* j = arm->gameObject().AddComponent<HingeJoint>();
  j->connectedBody = torso;
  Seconds(0.25f);
  ASSERT_EQ(physics->world().Stats().joints, 1);
  // The joint component sits on the arm, so destroying the torso removes the far end. The
  // component outlives the world's joint and must then report itself as not formed.
  scene.Destroy(&torso->gameObject());
  Seconds(0.25f);
  EXPECT_EQ(physics->world().Stats().joints, 0);
  EXPECT_FALSE(j->IsFormed());
}

}  // namespace
}  // namespace sledrun
