// What physics costs a frame on a level-sized world: one fixed step (sync, Box2D, poses back, events)
// with a long road, coin triggers, obstacles and a few moving bodies; and one ground probe.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "app/backends.h"
#include "platform/engine/box_collider.h"
#include "platform/engine/circle_collider.h"
#include "platform/engine/edge_collider.h"
#include "platform/engine/physics2d.h"
#include "platform/engine/physics_system.h"
#include "platform/engine/polygon_collider.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/scene.h"

namespace {

using namespace sledrun;

constexpr float kStep = 1.0f / 120.0f;

float RoadY(float x) { return -0.1f * x + 2.0f * std::sin(x * 0.05f) + 0.3f * std::sin(x * 0.7f); }

// A level: `roads` segments of 450 m sampled every half metre, a coin trigger every 5 m, an obstacle
// every 20 m, and `riders` sleds of three pieces sliding down.
struct Level {
  Scene scene;
  std::unique_ptr<PhysicsSystem> physics = AttachBox2DPhysics(scene);
  std::vector<Rigidbody*> sleds;

  Level(int roads, int riders) {
    for (int r = 0; r < roads; ++r) {
      Object* road = scene.CreateObject("Wave Road");
      road->layer = 7;
      std::vector<Vec2> pts;
      const float x0 = r * 460.0f;
      for (int i = 0; i <= 900; ++i) pts.push_back({x0 + i * 0.5f, RoadY(x0 + i * 0.5f)});
      road->AddComponent<EdgeCollider>()->SetPoints(pts);
      for (float x = x0 + 5; x < x0 + 450; x += 5) {
        Object* coin = scene.CreateObject("coin");
        coin->SetPosition({x, RoadY(x) + 1.5f, 0});
        auto* c = coin->AddComponent<CircleCollider>();
        c->radius = 0.4f;
        c->isTrigger = true;
      }
      for (float x = x0 + 30; x < x0 + 450; x += 20) {
        Object* stone = scene.CreateObject("stone");
        stone->layer = 10;
        stone->SetPosition({x, RoadY(x), 0});
        stone->AddComponent<PolygonCollider>()->SetPath({{-0.6f, 0}, {0.6f, 0}, {0.3f, 0.5f}, {-0.3f, 0.5f}});
      }
    }
    for (int i = 0; i < riders; ++i) {
      Object* sled = scene.CreateObject("sled");
      const float x = 10 + i * 3.0f;
      sled->SetPosition({x, RoadY(x) + 1, 0});
      auto* rb = sled->AddComponent<Rigidbody>();
      sled->AddComponent<BoxCollider>()->size = {1.2f, 0.2f};
      for (float dx : {-0.5f, 0.5f}) {
        Object* runner = scene.CreateObject("runner", sled);
        runner->SetLocalPosition({dx, -0.15f, 0});
        runner->AddComponent<CircleCollider>()->radius = 0.12f;
      }
      rb->SetVelocity({10, 0});
      sleds.push_back(rb);
    }
    // Past the first contacts, into steady sliding.
    for (int i = 0; i < 120; ++i) scene.Frame(kStep);
  }
};

void Counters(benchmark::State& state, Level& level) {
  const PhysicsStats s = level.physics->world().Stats();
  state.counters["bodies"] = s.bodies;
  state.counters["pieces"] = s.pieces;
  state.counters["contacts"] = s.contacts;
}

// One physics frame; every 4 s the sleds are put back at the top so that they keep moving.
void BM_PhysicsStep(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  int frames = 0;
  for (auto _ : state) {
    level.scene.Frame(kStep);
    if (++frames % 480 == 0) {
      state.PauseTiming();
      for (size_t i = 0; i < level.sleds.size(); ++i) {
        const float x = 10 + i * 3.0f;
        level.sleds[i]->gameObject().SetPosition({x, RoadY(x) + 1, 0});
        level.sleds[i]->SetVelocity({10, 0});
      }
      state.ResumeTiming();
    }
  }
  Counters(state, level);
}
BENCHMARK(BM_PhysicsStep)->Args({1, 1})->Args({1, 8})->Args({4, 1})->Unit(benchmark::kMicrosecond);

// A ground probe as the level builder casts thousands of: from high above, straight down, the road mask.
void BM_GroundProbe(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)), 1);
  float x = 0;
  const LayerMask road = LayerMaskOf({7});
  for (auto _ : state) {
    x = x > 400 ? 0 : x + 0.37f;
    benchmark::DoNotOptimize(Physics2D::Raycast(level.scene, {x + 0.05f, 1000}, {0, -1}, 100000, road));
  }
  Counters(state, level);
}
BENCHMARK(BM_GroundProbe)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace
