// What building a level costs: the whole of BuildLevel (segments, colliders, probes, placements and the
// palette, and from level 2 up the obstacles, coins, clouds, birds and plane) for the first level, a
// two-segment one, the first five-segment one and a long one.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/host.h"
#include "core/globals.h"
#include "level/level.h"
#include "platform/engine/step_frame.h"
#include "platform/headless/memory_preferences.h"
#include "run/game_controller.h"

namespace {

using namespace sledrun;

void BM_BuildLevel(benchmark::State& state) {
  const int levelNum = static_cast<int>(state.range(0));
  Host host(StoreOnlyBackends(std::make_unique<MemoryPreferences>()));
  host.StartGame(levelNum);
  host.Frame(0.0f);
  Scene& scene = host.scene();
  Globals& g = Globals::Of(scene);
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
    host.Frame(kHeadlessFrameStep);
    state.ResumeTiming();
    Level* level = gc.BuildLevel();
    benchmark::DoNotOptimize(level);
    points = 0;
    for (const Wave& w : level->waves) points += w.verts.size() / 2;
  }
  state.counters["segments"] = static_cast<double>(g.currentLevel->waves.size());
  state.counters["roadPoints"] = static_cast<double>(points);
  state.counters["coins"] = static_cast<double>(g.currentLevel->coinsArray.size());
  state.counters["obstacles"] = static_cast<double>(g.currentLevel->obstacles.size());
}
BENCHMARK(BM_BuildLevel)->Arg(0)->Arg(6)->Arg(17)->Arg(30)->Unit(benchmark::kMillisecond);

}  // namespace
