// Rigid bodies: gravity, the fixed step, units, switches and the object-body link in both directions.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "physics_fixture.h"

namespace sledrun {
namespace {

using PhysicsBody = PhysicsTest;

// Drives bodies in a Box2D world through the engine's components and compares the results with
// hand-computed mechanics. Most tests place crates, balls and ground in the fixture's scene,
// advance it with Seconds or Steps, and read the pose back from the Rigidbody or its object. The
// expected numbers rest on a fixed step of 1/120 second. Tests that vary the frame rate, or the
// moment the world is attached, build their own Scene. There the handle from AttachBox2DPhysics
// has to stay in scope, since the world ends with it.
TEST_F(PhysicsBody, FallsUnderGravityAsFarAsFreeFallPredicts) {
  Rigidbody* rb = Crate({0, 100});
  Seconds(1);
  // Box2D's integrator lands a little beyond ½gt² (4.905 m): by ½g·dt² per step, 0.04 m over a second.
  EXPECT_NEAR(100 - rb->position().y, 4.905f, 0.06f);
  // The integrator's overshoot affects only the position: 120 steps of 9.81 / 120 add up to the
  // exact speed, hence the tighter tolerance.
  EXPECT_NEAR(rb->velocity().y, -9.81f, 0.01f);
  EXPECT_NEAR(rb->gameObject().position().y, rb->position().y, 1e-5f) << "the object follows the body";
  EXPECT_FLOAT_EQ(Physics2D::gravity(scene).y, -9.81f);
}

// Records the pose at every physics step, read by game logic before the world steps.
class StepProbe : public Component {
 public:
  // Not owned. It must be set before the first frame, as FixedUpdate uses it without a check.
  Rigidbody* rb = nullptr;
  // One entry per physics step, not per frame, so runs at different frame rates can be compared
  // index by index.
  std::vector<Vec2> seen;
  void FixedUpdate() override { seen.push_back(rb->position()); }
};

// Runs the same scene at the given frame rate and returns the ball's position at each step. The
// list is copied out before the world and then the scene are destroyed.
std::vector<Vec2> TrajectoryAtFrameRate(float hz, float seconds) {
  Scene scene;
  auto physics = AttachBox2DPhysics(scene);
  Object* ground = scene.CreateObject("ground");
  ground->SetRotation(-20);
  ground->AddComponent<BoxCollider>()->size = {200, 1};
  Object* o = scene.CreateObject("ball");
  o->SetPosition({-10, 8, 0});
  auto* rb = o->AddComponent<Rigidbody>();
  o->AddComponent<CircleCollider>();
  auto* probe = o->AddComponent<StepProbe>();
  probe->rb = rb;
  const int frames = static_cast<int>(seconds * hz);
  // At 30 Hz a frame covers four physics steps. At 144 Hz a frame is shorter than a step, so some
  // frames make none.
  for (int i = 0; i < frames; ++i) scene.Frame(1.0f / hz);
  return probe->seen;
}

TEST(PhysicsFixedStep, TrajectoryDoesNotDependOnTheFrameRate) {
  // A ball that falls, lands on a slope and rolls: contacts make any difference in stepping grow.
  const std::vector<Vec2> slow = TrajectoryAtFrameRate(30, 3);
  const std::vector<Vec2> fast = TrajectoryAtFrameRate(144, 3);
  // Three seconds at 120 steps a second give 360 entries. Rounding in the accumulated time may
  // move the last step across the end, so a difference of one is accepted.
  EXPECT_NEAR(static_cast<float>(slow.size()), 360, 1.5f);
  EXPECT_NEAR(static_cast<float>(fast.size()), 360, 1.5f);
  const size_t n = std::min(slow.size(), fast.size());
  // Keeps the comparison below from passing on a handful of steps, before the ball has even
  // landed.
  ASSERT_GT(n, 300u);
  for (size_t i = 0; i < n; ++i) {
    ASSERT_NEAR(slow[i].x, fast[i].x, 1e-4f) << "step " << i;
    ASSERT_NEAR(slow[i].y, fast[i].y, 1e-4f) << "step " << i;
  }
  EXPECT_GT(slow[n - 1].x, -5) << "the ball rolled down the slope";
}

TEST_F(PhysicsBody, AngularVelocityIsInDegreesPerSecond) {
  Rigidbody* rb = Crate({0, 0});
  rb->gravityScale = 0;
  // Without damping the rate stays at 90, so the angle after a given time is simply rate times
  // time.
  rb->angularDamping = 0;
  rb->SetAngularVelocity(90);
  Seconds(1);
  EXPECT_NEAR(rb->angularVelocity(), 90, 1e-3f);
  EXPECT_NEAR(rb->rotation(), 90, 0.5f);
  EXPECT_NEAR(rb->gameObject().rotation(), 90, 0.5f);
  Seconds(4);
  // Five seconds at 90 degrees a second make 450, which must not be wrapped to 90.
  EXPECT_NEAR(rb->rotation(), 450, 2) << "the body's rotation counts whole turns";
}

TEST_F(PhysicsBody, SimulatedOffFreezesTheBodyAndOnResumesIt) {
  Ground(0);
  Rigidbody* rb = Crate({0, 10});
  Seconds(0.5f);
  const Vec2 frozenAt = rb->position();
  const Vec2 frozenVelocity = rb->velocity();
  rb->SetSimulated(false);
  Seconds(1);
  EXPECT_EQ(rb->position(), frozenAt);
  EXPECT_EQ(rb->gameObject().position().y, frozenAt.y);
  rb->simulated = true;  // the plain field works too, from the next step on
  Steps(1);
  // Falling half a second gives about -4.9, and one more step makes it about -4.99. Had the
  // velocity been reset, it would be only -0.08 and the check would fail.
  EXPECT_LT(rb->velocity().y, frozenVelocity.y) << "it kept its velocity and went on falling";
  Seconds(3);
  // The crate is one unit high, so its centre rests 0.5 above the ground.
  EXPECT_NEAR(rb->position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsBody, SwitchedOffBodyLetsOthersPassThrough) {
  Ground(0);
  Rigidbody* shelf = Crate({0, 5}, {4, 0.5f});
  // Kinematic, so the shelf stays in the air without any support of its own.
  shelf->bodyType = BodyType::Kinematic;
  Rigidbody* ball = Ball({0, 8});
  Seconds(1.5f);
  EXPECT_GT(ball->position().y, 5) << "the shelf holds the ball";
  shelf->SetSimulated(false);
  Seconds(1.5f);
  EXPECT_NEAR(ball->position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsBody, MovingTheObjectTeleportsTheBody) {
  Rigidbody* rb = Crate({0, 50});
  Seconds(0.5f);
  const float vy = rb->velocity().y;
  rb->gameObject().SetPosition({20, 80, 0});
  rb->gameObject().SetRotation(30);
  EXPECT_NEAR(rb->position().x, 20, 1e-5f) << "read at once, before any step";
  EXPECT_NEAR(rb->rotation(), 30, 1e-4f);
  Steps(1);
  EXPECT_NEAR(rb->position().x, 20, 1e-4f);
  // The step adds gravity to the speed first and then moves by the new speed. From about -4.9 the
  // crate drops some 0.04, to about 79.96.
  EXPECT_NEAR(rb->position().y, 80 + (vy - 9.81f / 120) / 120, 1e-3f) << "velocity kept through the jump";
  // The previous pose has to jump too, or interpolation would draw the crate sweeping from its old
  // place.
  EXPECT_EQ(rb->previousPose().position.x, 20) << "nothing to blend across a jump";
}

TEST_F(PhysicsBody, MovingAParentCarriesANestedBodyAlong) {
  Object* root = scene.CreateObject("root");
  Rigidbody* rb = Crate({0, 0});
  rb->gravityScale = 0;
  rb->gameObject().SetParent(root);
  rb->gameObject().SetLocalPosition({1, 0, 0});
  Steps(1);
  root->SetPosition({10, 0, 0});
  root->SetRotation(90);
  Steps(1);
  // The local offset (1, 0) turned by 90 degrees is (0, 1), which added to the parent's (10, 0)
  // gives (10, 1).
  EXPECT_NEAR(rb->position().x, 10, 1e-4f);
  EXPECT_NEAR(rb->position().y, 1, 1e-4f);
}

TEST_F(PhysicsBody, InterpolatedMatrixBlendsTheLastTwoSteps) {
  Rigidbody* rb = Crate({0, 10});
  // Spin and unequal scales make the poses and the matrix columns differ, so mixed-up entries
  // would show.
  rb->SetAngularVelocity(120);
  rb->gameObject().SetLocalScale({2, 3, 1});
  Seconds(0.5f);
  const BodyPose a = rb->previousPose(), b = rb->currentPose();
  // If both poses were equal, the blend checks below would hold for any factor.
  ASSERT_LT(b.position.y, a.position.y);
  const Affine at0 = rb->InterpolatedWorldMatrix(0);
  const Affine at1 = rb->InterpolatedWorldMatrix(1);
  const Affine half = rb->InterpolatedWorldMatrix(0.5f);
  EXPECT_NEAR(at0.ty, a.position.y, 1e-4f);
  EXPECT_NEAR(at1.ty, b.position.y, 1e-4f);
  EXPECT_NEAR(half.ty, (a.position.y + b.position.y) / 2, 1e-4f);
  // The angles are blended in degrees and then converted to radians for cos and sin.
  const float mid = (a.rotation + b.rotation) / 2 * 0.017453292f;
  EXPECT_NEAR(half.m00, 2 * std::cos(mid), 1e-4f) << "the object's scale is kept";
  EXPECT_NEAR(half.m10, 2 * std::sin(mid), 1e-4f);
  const Affine& w = rb->gameObject().WorldMatrix();
  // At a factor of 1 the blend must agree with the object's own matrix, which follows the latest
  // step.
  EXPECT_NEAR(at1.m01, w.m01, 1e-4f);
  EXPECT_NEAR(at1.tx, w.tx, 1e-4f);
}

TEST_F(PhysicsBody, ForcesImpulsesAndTorquesFollowTheMass) {
  struct Case {
    ForceMode mode;
    float mass;
    float expectedVx;  // after one step of a force of 120 N (or an impulse of 1 N·s)
  };
  float x = 0;
  // A force acts for one step: 120 N for 1/120 s is 1 N·s, which gives 1 m/s at 1 kg and 0.25 at 4
  // kg. The impulse of 1 N·s gives 0.5 at 2 kg.
  for (const Case& c : {Case{ForceMode::Force, 1, 1}, Case{ForceMode::Force, 4, 0.25f},
                        Case{ForceMode::Impulse, 1, 1}, Case{ForceMode::Impulse, 2, 0.5f}}) {
    Rigidbody* rb = Crate({x += 10, 0});
    rb->gravityScale = 0;
    // Set through the plain field just before the push, so the impulse read at once also shows
    // that the new mass is already in use.
    rb->mass = c.mass;
    rb->AddForce({c.mode == ForceMode::Force ? 120.0f : 1.0f, 0}, c.mode);
    if (c.mode == ForceMode::Impulse) {
      EXPECT_NEAR(rb->velocity().x, c.expectedVx, 1e-4f) << "at once";
    }
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, c.expectedVx, 1e-4f) << "mass " << c.mass;
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, c.expectedVx, 1e-4f) << "a force lasts one step";
    scene.Destroy(&rb->gameObject());
  }

  Rigidbody* spinner = Crate({-10, 0});
  spinner->gravityScale = 0;
  spinner->angularDamping = 0;
  spinner->AddTorque(1, ForceMode::Impulse);
  // A unit box of 1 kg has inertia 1/6 kg·m²: an angular impulse of 1 gives 6 rad/s.
  EXPECT_NEAR(spinner->angularVelocity(), 6 * 57.29578f, 0.1f);
}

TEST_F(PhysicsBody, CentreOfMassIsSettableInBodySpace) {
  Rigidbody* rb = Crate({5, 0}, {2, 1});
  rb->gravityScale = 0;
  rb->angularDamping = 0;
  rb->gameObject().SetRotation(90);
  EXPECT_NEAR(rb->centerOfMass().x, 0, 1e-5f);
  rb->SetCenterOfMass({0.5f, 0});
  EXPECT_NEAR(rb->centerOfMass().x, 0.5f, 1e-5f);
  // The body is turned by 90 degrees, so the offset (0.5, 0) along its own x axis points up in the
  // world: (5, 0) becomes (5, 0.5).
  EXPECT_NEAR(rb->worldCenterOfMass().x, 5, 1e-4f);
  EXPECT_NEAR(rb->worldCenterOfMass().y, 0.5f, 1e-4f);

  // A push through the new centre moves without turning; the same push through the object's origin
  // turns the body.
  rb->AddForceAtPosition({0, 10}, rb->worldCenterOfMass(), ForceMode::Impulse);
  EXPECT_NEAR(rb->angularVelocity(), 0, 1e-3f);
  // The push along x passes 0.5 below the new centre, so it has a lever arm and must cause spin.
  rb->AddForceAtPosition({10, 0}, {5, 0}, ForceMode::Impulse);
  EXPECT_GT(std::fabs(rb->angularVelocity()), 1);

  rb->ResetCenterOfMass();
  EXPECT_NEAR(rb->centerOfMass().x, 0, 1e-5f);
}

TEST_F(PhysicsBody, FreezeRotationKeepsAnEdgeHitBodyUpright) {
  Object* ramp = scene.CreateObject("ramp");
  ramp->SetRotation(30);
  ramp->AddComponent<BoxCollider>()->size = {40, 1};
  Rigidbody* free = Crate({-3, 3});
  // Dropped over the slope like the free one, so without the lock it would be tipped by its corner
  // striking first.
  Rigidbody* locked = Crate({3, 5});
  locked->freezeRotation = true;
  Seconds(2);
  EXPECT_GT(std::fabs(free->rotation()), 5) << "the free box tips onto the slope";
  EXPECT_NEAR(locked->rotation(), 0, 1e-3f);
}

TEST_F(PhysicsBody, KinematicBodyMovesByItsVelocityOnly) {
  Rigidbody* rb = Crate({0, 0});
  rb->bodyType = BodyType::Kinematic;
  rb->SetVelocity({2, 0});
  // This force must be neither applied now nor saved up. If it were kept until the body turns
  // dynamic, it would throw the crate upwards and fail the last check.
  rb->AddForce({0, 1000});
  Seconds(1);
  EXPECT_NEAR(rb->position().x, 2, 1e-3f);
  EXPECT_NEAR(rb->position().y, 0, 1e-5f) << "no gravity, no forces";
  rb->SetBodyType(BodyType::Dynamic);
  Seconds(0.5f);
  EXPECT_LT(rb->position().y, -0.5f);
}

TEST_F(PhysicsBody, SleepsWhenRestingAndWakesWhenAsked) {
  Ground(0);
  Rigidbody* rb = Crate({0, 0.5f});
  Seconds(2);
  EXPECT_FALSE(rb->IsAwake());
  rb->WakeUp();
  EXPECT_TRUE(rb->IsAwake());
}

TEST_F(PhysicsBody, DeactivatedObjectLeavesTheSimulation) {
  Ground(0);
  Rigidbody* rb = Crate({0, 10});
  Seconds(0.25f);
  rb->gameObject().SetActive(false);
  const float y = rb->position().y;
  Seconds(1);
  // Exact equality is meant: the position stays readable while the object is inactive and must not
  // drift at all.
  EXPECT_EQ(rb->position().y, y);
  rb->gameObject().SetActive(true);
  Seconds(3);
  EXPECT_NEAR(rb->position().y, 0.5f, 0.02f);
}

TEST(PhysicsWithoutWorld, BodiesKeepTheirSettingsAndTheSceneRuns) {
  Scene scene;
  Object* o = scene.CreateObject("crate");
  auto* rb = o->AddComponent<Rigidbody>();
  o->AddComponent<BoxCollider>();
  rb->SetVelocity({1, 2});
  // With no world to hold it, the velocity has to be kept by the component itself.
  EXPECT_EQ(rb->velocity(), (Vec2{1, 2}));
  scene.Frame(0.1f);
  // The ray points straight down at the box, so the miss comes from the lack of a world and not
  // from a bad aim.
  EXPECT_FALSE(Physics2D::Raycast(scene, {0, 5}, {0, -1}));
}

TEST(PhysicsAttach, ComponentsMadeBeforeTheWorldJoinIt) {
  Scene scene;
  Object* ground = scene.CreateObject("ground");
  ground->AddComponent<BoxCollider>()->size = {10, 1};
  Object* o = scene.CreateObject("ball");
  o->SetPosition({0, 3, 0});
  auto* rb = o->AddComponent<Rigidbody>();
  o->AddComponent<CircleCollider>();
  {
    auto physics = AttachBox2DPhysics(scene);
    for (int i = 0; i < 240; ++i) scene.Frame(1.0f / 120);
    // The ground's top is at 0.5 and the ball's radius is 0.5, so its centre rests at 1.
    EXPECT_NEAR(rb->position().y, 1, 0.02f);
  }
  // The world is gone before the scene: the scene still runs and ends cleanly.
  EXPECT_EQ(scene.services().physics, nullptr);
  scene.Frame(0.1f);
  // The body's world has already ended, so removing the object must not reach into it.
  scene.Destroy(o);
  scene.Frame(0.1f);
}

}  // namespace
}  // namespace sledrun
