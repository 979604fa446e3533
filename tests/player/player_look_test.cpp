// What the rider looks like as it rides: the figure giving on a landing and settling back, the clip
// plane at the seat, the snow dust from the runners, the vehicle's blend, propeller and engine.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/audio_source.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/physics2d.h"
#include "platform/headless/silent_audio.h"
#include "player/dust_trail_particle.h"
#include "player/rider_world.h"
#include "player/sleigh.h"

namespace sledrun {
namespace {

using W = RiderWorld;

TEST(PlayerLook, AHardLandingPushesTheFigureDownAndTiltsItThenItSettles) {
  W w(0);
  w.RideToTheFlat();
  Player& p = w.player();
  w.Lift(2.5f);
  ASSERT_TRUE(w.RunUntil([&] { return !p.isGrounded; }, 0.1f));
  ASSERT_TRUE(w.RunUntil([&] { return p.isGrounded; }, 2));
  w.Frame();
  Object& fig = *p.character;
  EXPECT_LT(fig.localPosition().y, p.charPosSleigh.y - 0.05f);
  const float tilt = fig.localRotation();
  EXPECT_LT(tilt, -5.0f);
  w.Seconds(0.6f);  // still on the flat before the stone
  ASSERT_TRUE(p.isGrounded);
  EXPECT_NEAR(fig.localPosition().y, p.charPosSleigh.y, 0.01f);
  // The road's own small jolts keep it leaning a touch.
  EXPECT_NEAR(fig.localRotation(), 0.0f, 3.0f);
}

TEST(PlayerLook, TheFigureIsClippedAtTheSeatWhateverTheSledsAttitude) {
  W w(0);
  Player& p = w.player();
  for (float angle : {0.0f, 35.0f, 180.0f, -90.0f}) {
    p.gameObject().SetRotation(angle);
    w.Frame();
    const Vec4* plane = p.character->GetComponent<Drawable>()->propertyBlock().FindVector("_Plane");
    ASSERT_NE(plane, nullptr);
    const Object& seat = p.sleigh->gameObject();
    const Vec2 down = -seat.up();
    EXPECT_NEAR(plane->x, down.x, 1e-5f) << angle;
    EXPECT_NEAR(plane->y, down.y, 1e-5f) << angle;
    EXPECT_EQ(plane->z, 0.0f);
    // The seat lies in the plane; a point above it is kept, one below hidden.
    auto side = [&](Vec3 local) {
      const Vec3 q = seat.TransformPoint(local);
      return plane->x * q.x + plane->y * q.y + plane->w;
    };
    EXPECT_NEAR(side({0, 0.14f, 0}), 0.0f, 1e-4f) << angle;
    EXPECT_LT(side({0, 0.5f, 0}), 0.0f) << angle;
    EXPECT_GT(side({0, -0.2f, 0}), 0.0f) << angle;
  }
  EXPECT_FALSE(p.character->GetComponent<Drawable>()->sharedMaterial->HasProperty("_Plane"))
      << "the shared material stays untouched";
}

TEST(PlayerDust, TheRunnersThrowSnowUpOnTheRoadAtSpeedAndNoneAtRest) {
  W w(0);
  Object& trail = *w.level().playerDustTrailContainer;
  w.Seconds(0.5f);  // on the launch pad, before the start
  auto inTheAir = [&] {
    size_t n = 0;
    for (size_t i = 0; i < trail.ChildCount(); ++i) n += trail.Child(i)->activeSelf() ? 1 : 0;
    return n;
  };
  EXPECT_EQ(trail.ChildCount(), 0u);
  w.RideToTheFlat();
  // The ride's dust was made as it started, so that its frames make none.
  const size_t made = trail.ChildCount();
  EXPECT_GT(made, inTheAir());
  // The puffs thrown in the frame just run.
  auto thrown = [&](auto&& each) {
    const float now = static_cast<float>(w.scene().time().time);
    for (size_t i = 0; i < trail.ChildCount(); ++i) {
      const Object* puff = trail.Child(i);
      if (puff->activeSelf() && puff->GetComponent<DustTrailParticle>()->startTime == now) each(*puff);
    }
  };
  int spawned = 0;
  for (int frame = 0; frame < 60; ++frame) {
    w.Frame();
    const Vec2 at = w.body().position();
    thrown([&](const Object& o) {
      const Object* puff = &o;
      ++spawned;
      const Vec3 p = puff->position();
      EXPECT_LE(std::fabs(p.x - at.x), 0.427f + 1e-3f);
      EXPECT_FLOAT_EQ(p.z, 0.5f);
      // Just under the road's surface below it.
      const RaycastHit hit = Physics2D::Raycast(w.scene(), {p.x, p.y + 100}, {0, -1}, 1000, w.gc().hitMaskGround);
      ASSERT_TRUE(hit);
      EXPECT_NEAR(p.y, hit.point.y - 0.1f, 1e-3f);
    });
  }
  // Beyond 20 units per second the runners throw one every hundredth of a second (every other frame)
  // while both runners are down; a bump that lifts one of them pauses the spray.
  EXPECT_GE(spawned, 5);
  EXPECT_LE(spawned, 31);
  // A puff lives under a second: while one that landed waits, a throw takes it rather than a new one.
  int rethrown = 0;
  for (int frame = 0; frame < 120; ++frame) {
    size_t landed = 0;
    for (size_t i = 0; i < trail.ChildCount(); ++i) landed += trail.Child(i)->activeSelf() ? 0 : 1;
    const size_t before = trail.ChildCount();
    w.Frame();
    int now = 0;
    thrown([&](const Object&) { ++now; });
    if (landed >= static_cast<size_t>(now) && now > 0) {
      EXPECT_EQ(trail.ChildCount(), before) << "frame " << frame;
      ++rethrown;
    }
  }
  EXPECT_GT(rethrown, 0);
  EXPECT_EQ(trail.ChildCount(), made) << "the ride's dust came from the puffs made with the level";
}

TEST(PlayerDust, WithEveryPuffInTheAirAThrowMakesOneMore) {
  W w(0);
  Object& trail = *w.level().playerDustTrailContainer;
  w.RideToTheFlat();
  const size_t made = trail.ChildCount();
  for (size_t i = 0; i < made; ++i) trail.Child(i)->SetActive(true);
  for (int frame = 0; frame < 30 && trail.ChildCount() == made; ++frame) w.Frame();
  EXPECT_GT(trail.ChildCount(), made);
}

TEST(DustTrailParticle, APuffWithNoUpwardSpeedFallsAtOnceAndIsGoneOneUnitLower) {
  Scene scene;
  Object* puff = scene.CreateObject("puff");
  puff->SetPosition({3, 2, 0.5f});
  auto* particle = puff->AddComponent<DustTrailParticle>();
  int frames = 0;
  while (puff->activeSelf() && frames < 240) {
    scene.Frame(W::kStep);
    ++frames;
    EXPECT_LT(puff->position().y, 2.0f + 1e-6f);
    EXPECT_FLOAT_EQ(particle->startPos.y, 2);
  }
  // One unit under gravity 9.81 takes sqrt(2 / 9.81) = 0.45 s.
  EXPECT_NEAR(frames * W::kStep, std::sqrt(2 / 9.81f), 3 * W::kStep);
}

class SleighDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    Services s;
    s.audio = &audio;
    scene = std::make_unique<Scene>(s);
    Object* o = scene->CreateObject("Sleigh");
    renderer = o->AddComponent<MeshRenderer>();
    sleigh = o->AddComponent<Sleigh>();
    sleigh->meshFilter = renderer;
    sleigh->mat = std::make_shared<Material>();
    sleigh->mesh1 = Shape({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    sleigh->mesh2 = Shape({{0, 2, 0}, {3, 0, 0}, {0, 5, 0}});
    engine = o->AddComponent<AudioSource>();
    engine->SetClip(AudioClip::Create("engine", std::vector<float>(4410, 0.1f)));
    engine->SetLoop(true);
    engine->SetVolume(0);
    sleigh->aSrc = engine;
    for (int i = 0; i < 2; ++i) {
      Object* blade = scene->CreateObject("blade", o);
      blade->SetActive(false);
      sleigh->propeller.push_back(blade);
    }
  }
  static std::shared_ptr<Mesh> Shape(std::vector<Vec3> v) {
    auto m = std::make_shared<Mesh>();
    m->vertices = std::move(v);
    m->triangles = {0, 1, 2};
    return m;
  }
  SilentAudio audio;
  std::unique_ptr<Scene> scene;
  MeshRenderer* renderer = nullptr;
  Sleigh* sleigh = nullptr;
  AudioSource* engine = nullptr;
};

TEST_F(SleighDisplay, TheMeshIsTheSledThenABlendAndOnlyRebuiltWhenTheFadeChanges) {
  scene->Frame(W::kStep);
  ASSERT_EQ(renderer->mesh, sleigh->mainMesh);
  EXPECT_EQ(sleigh->mainMesh->vertices, sleigh->mesh1->vertices);
  EXPECT_EQ(sleigh->mainMesh->triangles, sleigh->mesh1->triangles);

  sleigh->fade = 0.5f;
  scene->Frame(W::kStep);
  EXPECT_EQ(sleigh->mainMesh->vertices, (std::vector<Vec3>{{0, 1, 0}, {2, 0, 0}, {0, 3, 0}}));
  EXPECT_FLOAT_EQ(sleigh->mat->GetFloat("_Fade"), 0.5f);

  // A mark on the mesh survives frames in which the fade stays put.
  sleigh->mainMesh->vertices[0] = {9, 9, 9};
  scene->Frame(W::kStep);
  EXPECT_EQ(sleigh->mainMesh->vertices[0], (Vec3{9, 9, 9}));
}

TEST_F(SleighDisplay, ThePropellerFlickersOnlyAsAPlaneAndTheEngineFollowsTheBlend) {
  bool seen[2][2] = {};  // blade, shown
  for (int i = 0; i < 60; ++i) {
    scene->Frame(W::kStep);
    for (int b = 0; b < 2; ++b) EXPECT_FALSE(sleigh->propeller[b]->activeSelf());
  }
  EXPECT_FALSE(engine->isPlaying());

  sleigh->fade = 1;
  scene->Frame(W::kStep);
  EXPECT_NEAR(engine->volume(), 3 * W::kStep, 1e-6f) << "the volume moves towards a third of the fade by 3 a second";
  for (int i = 0; i < 120; ++i) {
    scene->Frame(W::kStep);
    for (int b = 0; b < 2; ++b) seen[b][sleigh->propeller[b]->activeSelf()] = true;
  }
  EXPECT_TRUE(seen[0][0] && seen[0][1] && seen[1][0] && seen[1][1]);
  EXPECT_TRUE(engine->isPlaying());
  EXPECT_NEAR(engine->volume(), 1.0f / 3, 1e-6f);

  sleigh->fade = 0;
  for (int i = 0; i < 60; ++i) scene->Frame(W::kStep);
  EXPECT_FLOAT_EQ(engine->volume(), 0);
  EXPECT_FALSE(engine->isPlaying());
}

}  // namespace
}  // namespace sledrun
