// What building a level costs: the whole of BuildLevel (segments, colliders, probes, placements and the
// palette) for the first level, a two-segment one, the first five-segment one and a long one.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/game_scene.h"
#include "run/game_controller.h"
#include "core/globals.h"
#include "level/level.h"
#include "platform/box2d/box2d_world.h"
#include "platform/engine/physics_system.h"
#include "platform/engine/scene.h"
#include "platform/headless/memory_preferences.h"

namespace {

using namespace sledrun;

void BM_BuildLevel(benchmark::State& state) {
  const int levelNum = static_cast<int>(state.range(0));
  MemoryPreferences prefs;
  Services services;
  services.prefs = &prefs;
  Scene scene(services);
  std::unique_ptr<PhysicsSystem> physics = AttachBox2DPhysics(scene);
  BuildGameScene(scene);
  Globals& g = Globals::Of(scene);
  g.currentLevelNum = levelNum;
  scene.Frame(0.0f);
  GameController& gc = *g.gameController;

  size_t points = 0;
  for (auto _ : state) {
    // The teardown is the rebuild's other half, measured apart from it.
    state.PauseTiming();
    g.currentLevel->Clear();
    g.currentLevel->Destroy();
    scene.FlushDestroyed();
    g.currentLevel = nullptr;
    // A frame between builds, as in the game: the world's step also empties Box2D's buffer of new
    // proxies, which would otherwise grow with every build and slow the next teardown.
    scene.Frame(1.0f / 120.0f);
    state.ResumeTiming();
    Level* level = gc.BuildLevel();
    benchmark::DoNotOptimize(level);
    points = 0;
    for (const Wave& w : level->waves) points += w.verts.size() / 2;
  }
  state.counters["segments"] = static_cast<double>(g.currentLevel->waves.size());
  state.counters["roadPoints"] = static_cast<double>(points);
  physics.reset();
}
BENCHMARK(BM_BuildLevel)->Arg(0)->Arg(6)->Arg(17)->Arg(30)->Unit(benchmark::kMillisecond);

}  // namespace
