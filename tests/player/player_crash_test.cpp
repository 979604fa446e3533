// The crash: the figure touching something, the ragdoll thrown off with the sled's momentum, the
// crashed sled's colliders and the rougher road, the legs settling, and the locked look.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/layers.h"
#include "platform/engine/box_collider.h"
#include "platform/engine/edge_collider.h"
#include "platform/engine/hinge_joint.h"
#include "platform/engine/image.h"
#include "platform/engine/material.h"
#include "platform/engine/physics_material.h"
#include "player/rider_world.h"
#include "player/sleigh.h"

namespace sledrun {
namespace {

using W = RiderWorld;

// Every rider crashes alike: the same colliders and ragdoll under each one's own looks.
class PlayerCrash : public ::testing::TestWithParam<int> {};
INSTANTIATE_TEST_SUITE_P(EveryRider, PlayerCrash, EveryRider(), RiderName);

void ExpectVec(Vec2 actual, Vec2 expected, float tolerance, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

TEST_P(PlayerCrash, ASuddenStopThrowsTheRagdollOffWithTwiceTheLastVelocity) {
  W w(0, nullptr, true, GetParam());
  w.RideToTheFlat();
  Player& p = w.player();
  Object& figure = *p.character;
  w.Frame();
  const Vec2 v = w.body().velocity();
  w.body().SetVelocity({v.x - 8, v.y});
  w.Frame();
  ASSERT_TRUE(w.crashed());

  Ragdoll& doll = *p.ragdoll;
  Rigidbody& trunk = *doll.rb_Body;
  ExpectVec(trunk.velocity(), 2 * p.lastVelocity / trunk.mass, 1e-3f, "trunk velocity");
  EXPECT_FALSE(figure.activeSelf());
  EXPECT_TRUE(doll.gameObject().activeSelf());
  EXPECT_EQ(doll.gameObject().parent(), nullptr);
  EXPECT_FLOAT_EQ(doll.gameObject().position().z, 1.2f);
  EXPECT_NEAR(doll.gameObject().position().x, figure.position().x, 1e-4f);
  EXPECT_NEAR(doll.gameObject().position().y, figure.position().y, 1e-4f);
  EXPECT_EQ(w.cam().target.get(), &trunk);
  ExpectVec(trunk.centerOfMass(), {0, 0.5f}, 1e-5f, "trunk centre of mass");
  ExpectVec(w.body().centerOfMass(), {0, 0.14f}, 1e-5f, "sled centre of mass");
  EXPECT_FALSE(p.collidersGame->activeSelf());
  EXPECT_TRUE(p.collidersCrash->activeSelf());
  for (const Wave& wave : w.level().waves) {
    auto* edge = wave.go->GetComponent<EdgeCollider>();
    ASSERT_TRUE(edge && edge->sharedMaterial);
    EXPECT_FLOAT_EQ(edge->sharedMaterial->friction, 0.2f);
  }
}

TEST_P(PlayerCrash, TheRagdollIsThrownOffOncePerRider) {
  W w(0, nullptr, true, GetParam());
  w.RideToTheFlat();
  for (int stop = 0; stop < 2; ++stop) {
    w.Frame();
    const Vec2 v = w.body().velocity();
    w.body().SetVelocity({v.x - 8, v.y});
    w.Frame();
    w.Seconds(0.3f);
  }
  EXPECT_EQ(w.EventLines("crash").size(), 1u);
  // Thrown once, it flew on; a second throw would have put it back on the sled.
  const Vec3 doll = w.player().ragdoll->rb_Body->gameObject().position();
  EXPECT_GT(std::fabs(doll.x - w.player().character->position().x), 1.0f);
}

// A light body the figure runs into (it barely slows the rider, so no sudden stop muddles the case).
Object* LightBlock(W& w, Vec2 at, int layer) {
  Object* o = w.scene().CreateObject("Block");
  o->layer = layer;
  o->SetPosition({at.x, at.y, 0});
  auto* rb = o->AddComponent<Rigidbody>();
  rb->mass = 0.01f;
  rb->gravityScale = 0;
  o->AddComponent<BoxCollider>()->size = {0.2f, 0.2f};
  return o;
}

struct FigureHit {
  const char* name;
  int layer;
  float vy;  // the rider's vertical speed as the figure meets the block
  bool crashes;
};

class PlayerFigureHit : public ::testing::TestWithParam<FigureHit> {};

TEST_P(PlayerFigureHit, CrashesUnlessTouchableOrFallingFast) {
  const FigureHit& c = GetParam();
  W w(0);
  w.RideToTheFlat();
  w.Lift(6);
  w.Frame();
  Player& p = w.player();
  const Vec3 figure = p.character->position();
  Object* block = nullptr;
  if (c.vy < 0) {
    // Straight down onto a block under the figure, between the runners.
    w.SetVelocity({1, c.vy});  // a little forward: at a standstill a nudge back would end the run
    block = LightBlock(w, {figure.x + 0.02f, figure.y - 0.15f}, c.layer);
  } else {
    // Running into a block at the figure's chest.
    w.SetVelocity({15, 0});
    block = LightBlock(w, {figure.x + 0.6f, figure.y + 0.3f}, c.layer);
  }
  w.RunUntil([&] { return w.crashed(); }, 0.3f);
  EXPECT_GT(block->GetComponent<Rigidbody>()->velocity().Length(), 1.0f) << "the figure never met the block";
  const auto crashes = w.EventLines("crash");
  ASSERT_EQ(crashes.size(), c.crashes ? 1u : 0u) << w.Events();
  if (!c.crashes) return;
  EXPECT_NE(crashes[0].find("\"cause\":\"figure\""), std::string::npos) << crashes[0];
  Rigidbody& trunk = *p.ragdoll->rb_Body;
  ExpectVec(trunk.velocity(), p.lastVelocity / trunk.mass, 1e-3f, "trunk velocity");
  ExpectVec(w.body().centerOfMass(), {0, 0.1f}, 1e-5f, "sled centre of mass");
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerFigureHit,
                         ::testing::Values(FigureHit{"obstacle", Layers::kObstacle, 0, true},
                                           FigureHit{"touchable", Layers::kTouchable, 0, false},
                                           FigureHit{"falling_slowly", Layers::kObstacle, -3, true},
                                           FigureHit{"falling_faster_than_10", Layers::kObstacle, -15, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(PlayerCrash, TheDevelopmentKeyThrowsTheRagdollAndTheLegsDropBackToRest) {
  W w(0, nullptr, true, GetParam());
  w.RideToTheFlat();
  w.DevKey("r");
  w.Frame();
  ASSERT_TRUE(w.crashed());
  const auto crashes = w.EventLines("crash");
  ASSERT_EQ(crashes.size(), 1u);
  EXPECT_NE(crashes[0].find("\"cause\":\"key\""), std::string::npos);
  Ragdoll& doll = *w.player().ragdoll;
  const float rest = doll.legsAnchorHeight;
  for (HingeJoint* leg : {doll.rb_LegL_Joint.get(), doll.rb_LegR_Joint.get()}) {
    ASSERT_NE(leg, nullptr);
    EXPECT_FALSE(leg->autoConfigureConnectedAnchor);
    EXPECT_NEAR(leg->connectedAnchor.y, rest + 0.2f, 1e-5f);
  }
  float last = rest + 0.2f;
  for (int frame = 0; frame < 30; ++frame) {
    w.Frame();
    const float y = doll.rb_LegL_Joint->connectedAnchor.y;
    EXPECT_LE(last - y, 10 * W::kStep + 1e-5f) << "frame " << frame;
    EXPECT_GE(y, rest - 1e-6f);
    EXPECT_FLOAT_EQ(doll.rb_LegR_Joint->connectedAnchor.y, y);
    last = y;
  }
  EXPECT_FLOAT_EQ(last, rest);
}

TEST(PlayerLook, LockDarkensTheRiderAndTheSledAndUnlockBrightensThem) {
  W w(0);
  Player& p = w.player();
  auto figure = p.character->GetComponent<Drawable>()->sharedMaterial;
  auto sled = p.sleigh->gameObject().GetComponent<Drawable>()->sharedMaterial;
  p.Lock();
  EXPECT_TRUE(p.locked);
  EXPECT_EQ(figure->GetColor("_AmbientColor"), (Rgba{0.3f, 0.3f, 0.3f, 1}));
  EXPECT_EQ(sled->GetColor("_Color"), (Rgba{0.3f, 0.3f, 0.3f, 1}));
  p.UnLock();
  EXPECT_FALSE(p.locked);
  EXPECT_EQ(figure->GetColor("_AmbientColor"), (Rgba{1, 1, 1, 1}));
  EXPECT_EQ(sled->GetColor("_Color"), (Rgba{1, 1, 1, 1}));
}

// The padlock over a locked rider: shown by Lock, burst by UnLock (eight times its size and faded out
// in 0.4 s), also when unlocked twice in a row.
TEST(PlayerLook, ThePadlockShowsWhileLockedAndBurstsAtTheUnlock) {
  W w(0);
  Player& p = w.player();
  ASSERT_TRUE(p.lockIcon) << "the rider is placed with the menu's padlock";
  Object& icon = p.lockIcon->gameObject();
  EXPECT_FALSE(icon.activeSelf()) << "rider 0 is free";
  p.Lock();
  EXPECT_TRUE(icon.activeSelf());
  w.Seconds(1);
  EXPECT_TRUE(icon.activeSelf()) << "the padlock stays until the unlock";

  p.UnLock();
  w.Seconds(0.2);
  EXPECT_NEAR(icon.localScale().x, 4.5f, 0.2f);
  EXPECT_NEAR(p.lockIcon->color.a, 0.5f, 0.05f);
  p.UnLock();  // a second burst over the first
  w.Seconds(0.45);
  EXPECT_FALSE(icon.activeSelf());
  EXPECT_FALSE(p.locked);
}

}  // namespace
}  // namespace sledrun
