// Contact and trigger events: order, normals, counting per collider pair, and objects that go away
// while touching.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "physics_fixture.h"
#include "platform/engine/physics_material.h"

namespace sledrun {
namespace {

using PhysicsContact = PhysicsTest;
using Story = std::vector<std::string>;

TEST_F(PhysicsContact, EnterStayExitInOrderWithNormalsTowardsTheReceiver) {
  Object* ground = Ground(0);
  auto* groundLog = ground->AddComponent<ContactLog>();
  Rigidbody* ball = Ball({0, 3});
  auto* ballLog = ball->gameObject().AddComponent<ContactLog>();
  Collider* ballCollider = ball->gameObject().GetComponent<Collider>();
  Collider* groundCollider = ground->GetComponent<Collider>();

  Seconds(1.5f);
  ASSERT_EQ(ballLog->Story(), (Story{"enter", "stay"}));
  const ContactLog::Entry& hit = ballLog->entries.front();
  EXPECT_EQ(hit.other, groundCollider);
  EXPECT_EQ(hit.ours, ballCollider);
  ASSERT_FALSE(hit.contacts.empty());
  EXPECT_NEAR(hit.contacts[0].normal.x, 0, 1e-4f);
  EXPECT_NEAR(hit.contacts[0].normal.y, 1, 1e-4f) << "from the ground up into the ball";
  EXPECT_NEAR(hit.contacts[0].point.y, 0, 0.02f);
  // Just before the impact the ball fell at about sqrt(2·g·2.5) = 7 m/s; the ground stood still.
  EXPECT_NEAR(hit.relativeVelocity.y, 7, 0.3f) << "the other's velocity minus ours";

  ASSERT_EQ(groundLog->Story(), (Story{"enter", "stay"}));
  EXPECT_EQ(groundLog->entries.front().other, ballCollider);
  EXPECT_NEAR(groundLog->entries.front().contacts[0].normal.y, -1, 1e-4f) << "from the ball down into the ground";
  EXPECT_NEAR(groundLog->entries.front().relativeVelocity.y, -7, 0.3f);

  // Lifted clear of the ground: the contact ends, once, with no points.
  ball->gameObject().SetPosition({0, 5, 0});
  Steps(1);
  ASSERT_EQ(ballLog->Story(), (Story{"enter", "stay", "exit"}));
  EXPECT_TRUE(ballLog->entries.back().contacts.empty());
  EXPECT_EQ(groundLog->Story(), (Story{"enter", "stay", "exit"}));
}

TEST_F(PhysicsContact, StayStopsWhenTheBodiesSleep) {
  Ground(0);
  Rigidbody* crate = Crate({0, 0.5f});
  auto* log = crate->gameObject().AddComponent<ContactLog>();
  Seconds(3);
  ASSERT_FALSE(crate->IsAwake());
  const int stays = log->Count("stay");
  Seconds(1);
  EXPECT_EQ(log->Count("stay"), stays);
  EXPECT_EQ(log->Count("exit"), 0);
}

TEST_F(PhysicsContact, ManyPiecesOfOneColliderMakeOneContact) {
  // A valley of short links under a ball rolled to and fro, never leaving the ground: the ball meets
  // the road once however many links it rolls over, in either direction.
  Object* road = scene.CreateObject("road");
  std::vector<Vec2> pts;
  for (int i = 0; i <= 400; ++i) {
    const float x = i * 0.1f - 20;
    pts.push_back({x, 0.02f * x * x});
  }
  road->AddComponent<EdgeCollider>()->SetPoints(pts);
  auto* roadLog = road->AddComponent<ContactLog>();
  Rigidbody* ball = Ball({0, 0.31f}, 0.3f);
  auto* ballLog = ball->gameObject().AddComponent<ContactLog>();
  Seconds(0.25f);
  float travelled = 0;
  for (int leg = 0; leg < 6; ++leg) {
    // Along the ground, so that it never takes off.
    const float x0 = ball->position().x;
    const Vec2 along = Vec2{1, 0.04f * x0}.Normalized() * (leg % 2 ? -5.0f : 5.0f);
    ball->SetVelocity(along);
    Seconds(0.5f);
    travelled += std::fabs(ball->position().x - x0);
  }
  ASSERT_GT(travelled, 6) << "it rolled over many links";
  EXPECT_EQ(ballLog->Count("enter"), 1);
  EXPECT_EQ(ballLog->Count("exit"), 0);
  EXPECT_EQ(roadLog->Count("enter"), 1);
}

TEST_F(PhysicsContact, EachPairsStayCarriesThePointsOfAllItsPiecesAndNoOthers) {
  // Two crates landing together on a flat road of short links: each touches several links, and the
  // world lists their piece contacts mixed together.
  Object* road = scene.CreateObject("road");
  std::vector<Vec2> pts;
  for (int i = 0; i <= 80; ++i) pts.push_back({i * 0.25f - 10, 0});
  road->AddComponent<EdgeCollider>()->SetPoints(pts);
  auto* roadLog = road->AddComponent<ContactLog>();
  Rigidbody* crates[] = {Crate({-2.1f, 0.6f}, {1.1f, 1}), Crate({2.1f, 0.6f}, {1.1f, 1})};
  Seconds(0.5f);
  roadLog->entries.clear();
  Seconds(0.1f);
  int stays[2] = {0, 0};
  for (const ContactLog::Entry& e : roadLog->entries) {
    ASSERT_EQ(e.kind, "stay");
    const int which = e.other->attachedRigidbody() == crates[0] ? 0 : 1;
    ++stays[which];
    const float x = crates[which]->position().x;
    // A 1.1-wide crate over 0.25-long links: at least four links, two corners' worth of points.
    EXPECT_GE(e.contacts.size(), 4u);
    for (const ContactPoint& p : e.contacts) {
      EXPECT_LE(std::fabs(p.point.x - x), 0.56f) << "crate " << which;
      EXPECT_NEAR(p.normal.y, -1, 1e-3f) << "towards the road";
    }
  }
  EXPECT_EQ(stays[0], 12);
  EXPECT_EQ(stays[1], 12);
}

TEST_F(PhysicsContact, CompoundBodyFarAlongTheRoadKeepsItsContact) {
  // Thousands of metres out a sled of child colliders slides and rocks: placing its pieces again every
  // step would end and restart the contact each time.
  Object* ground = scene.CreateObject("ground");
  ground->SetPosition({3000, -0.5f, 0});
  ground->SetRotation(-10);
  auto* surface = ground->AddComponent<BoxCollider>();
  surface->size = {400, 1};
  surface->sharedMaterial = std::make_shared<PhysicsMaterial>(PhysicsMaterial{0, 0});
  Object* sled = scene.CreateObject("sled");
  sled->SetPosition({2850, 28, 0});
  auto* rb = sled->AddComponent<Rigidbody>();
  rb->SetAngularVelocity(40);
  for (float x : {-0.6f, 0.6f}) {
    Object* runner = scene.CreateObject("runner", sled);
    runner->SetLocalPosition({x, -0.2f, 0});
    runner->AddComponent<CircleCollider>()->radius = 0.15f;
  }
  auto* log = sled->AddComponent<ContactLog>();
  Seconds(1.5f);
  const int enters = log->Count("enter");
  ASSERT_GE(enters, 1);
  Seconds(2);
  ASSERT_GT(rb->velocity().Length(), 1) << "still sliding";
  EXPECT_EQ(log->Count("enter"), enters);
  EXPECT_EQ(log->Count("exit"), 0);
}

TEST_F(PhysicsContact, TriggerEnterFiresOnceForBothSidesWithTheRightCollider) {
  Object* area = scene.CreateObject("area");
  area->SetPosition({0, 5, 0});
  auto* box = area->AddComponent<BoxCollider>();
  box->size = {4, 2};
  box->isTrigger = true;
  auto* areaLog = area->AddComponent<ContactLog>();
  Object* decoy = scene.CreateObject("decoy");
  decoy->SetPosition({30, 10, 0});
  decoy->AddComponent<Rigidbody>()->gravityScale = 0;
  decoy->AddComponent<CircleCollider>();
  Rigidbody* ball = Ball({0, 9});
  auto* ballLog = ball->gameObject().AddComponent<ContactLog>();
  Collider* ballCollider = ball->gameObject().GetComponent<Collider>();

  Seconds(2);
  EXPECT_LT(ball->position().y, 0) << "a trigger pushes nothing";
  ASSERT_EQ(areaLog->Story(), (Story{"trigger-enter", "trigger-exit"}));
  EXPECT_EQ(areaLog->entries[0].other, ballCollider);
  EXPECT_EQ(areaLog->entries[1].other, ballCollider);
  ASSERT_EQ(ballLog->Story(), (Story{"trigger-enter", "trigger-exit"}));
  EXPECT_EQ(ballLog->entries[0].other, box);
}

TEST_F(PhysicsContact, EventsReachTheBodysObjectAndTheColliderObject) {
  Ground(0);
  Object* body = scene.CreateObject("body");
  body->SetPosition({0, 2, 0});
  body->AddComponent<Rigidbody>();
  auto* bodyLog = body->AddComponent<ContactLog>();
  Object* foot = scene.CreateObject("foot", body);
  foot->SetLocalPosition({0, -0.5f, 0});
  foot->AddComponent<CircleCollider>()->radius = 0.25f;
  auto* footLog = foot->AddComponent<ContactLog>();
  Object* bystander = scene.CreateObject("bystander", foot);
  auto* bystanderLog = bystander->AddComponent<ContactLog>();
  Seconds(1.5f);
  EXPECT_EQ(bodyLog->Count("enter"), 1);
  EXPECT_EQ(footLog->Count("enter"), 1);
  EXPECT_EQ(bystanderLog->Count("enter"), 0);
  EXPECT_NEAR(body->position().y, 0.75f, 0.02f) << "the child's collider carries the body";
}

TEST_F(PhysicsContact, DestroyingAnObjectMidContactIsSafe) {
  Object* ground = Ground(0);
  auto* groundLog = ground->AddComponent<ContactLog>();
  Rigidbody* a = Ball({0, 0.5f});
  Rigidbody* b = Ball({3, 0.5f});
  auto* bLog = b->gameObject().AddComponent<ContactLog>();
  Steps(10);
  ASSERT_EQ(groundLog->Count("enter"), 2);

  // A destroyed collider ends its contacts inside the world at once; nobody is told about it after.
  scene.Destroy(&a->gameObject());
  Steps(3);
  EXPECT_EQ(groundLog->Count("exit"), 0);
  const size_t stays = groundLog->entries.size();
  Steps(1);
  ASSERT_GT(groundLog->entries.size(), stays) << "the other ball still rests on it";
  EXPECT_EQ(groundLog->entries.back().kind, "stay");

  scene.Destroy(ground);  // from under the second ball
  Steps(1);
  Seconds(0.5f);
  EXPECT_LT(b->position().y, 0);
  EXPECT_EQ(bLog->Count("exit"), 0);
  EXPECT_EQ(physics->world().Stats().contacts, 0);
  EXPECT_EQ(physics->world().Stats().bodies, 1) << "only the second ball is left";
}

// Destroys its object, or switches it off, from inside a contact call.
class Reactor : public Component {
 public:
  bool destroy = false;
  bool deactivate = false;
  void OnCollisionEnter(const Collision&) override {
    if (destroy) scene().Destroy(&gameObject());
    if (deactivate) gameObject().SetActive(false);
  }
};

TEST_F(PhysicsContact, ObjectsDestroyedOrSwitchedOffInsideACallbackLeaveCleanly) {
  Object* ground = Ground(0);
  auto* groundLog = ground->AddComponent<ContactLog>();
  Rigidbody* doomed = Ball({0, 2});
  doomed->gameObject().AddComponent<Reactor>()->destroy = true;
  Rigidbody* hidden = Ball({3, 2});
  auto* hiddenLog = hidden->gameObject().AddComponent<ContactLog>();
  hidden->gameObject().AddComponent<Reactor>()->deactivate = true;
  Collider* hiddenCollider = hidden->gameObject().GetComponent<Collider>();
  Seconds(1.5f);

  // Both landed; the ground heard both arrive, and the switched-off ball leave.
  std::vector<std::string> aboutHidden;
  for (const auto& e : groundLog->entries)
    if (e.other == hiddenCollider) aboutHidden.push_back(e.kind);
  EXPECT_EQ(aboutHidden, (Story{"enter", "exit"}));
  EXPECT_EQ(groundLog->Count("enter"), 2);
  EXPECT_EQ(hiddenLog->Story(), (Story{"enter"})) << "an inactive object hears nothing";
  EXPECT_EQ(physics->world().Stats().contacts, 0);
}

}  // namespace
}  // namespace sledrun
