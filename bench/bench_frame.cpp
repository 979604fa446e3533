// What a steady frame of the game costs on the main thread: the engine's frame step and the frame's
// building, at the menu and during a ride of level 30, with the heap allocations each frame makes
// (counted by this binary's own operator new), and the interface layout when nothing has changed.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "app/attract_mode.h"
#include "bench_host.h"
#include "app/host.h"
#include "platform/engine/canvas.h"
#include "platform/engine/interface_query.h"
#include "platform/engine/step_frame.h"
#include "platform/headless/null_renderer.h"

// The replacements below pair malloc with free themselves; GCC sees only the operators' names.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

std::atomic<long long> g_allocations{0};

}  // namespace

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& t) noexcept { return operator new(size, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace sledrun;

// A screen that takes every frame, as a window's renderer does, and draws nothing: the frame is built.
class TakingScreen : public NullRenderer {
 public:
  bool DrawsFrames() const override { return true; }
};

// The game as its window runs it, minus the window: the real content, Box2D, fonts that measure, the
// silent audio clock, fixed 1/120 s frames.
struct Game {
  explicit Game(int level) : host(bench::HeadlessHost(std::make_unique<TakingScreen>(), level)) {}
  void Frame() {
    host->Frame(kHeadlessFrameStep);
    host->Draw();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void TapStart() {
    Vec2 at;
    if (TapCentreOf(host->scene(), "btn_TapToStart", at)) {
      host->input()->PointerDown(QueuedInput::Source::Script, at);
      host->input()->PointerUp(QueuedInput::Source::Script, at);
    }
  }
  std::unique_ptr<Host> host;
};

void CountFrames(benchmark::State& state, Game& game) {
  const long long before = g_allocations.load();
  for (auto _ : state) game.Frame();
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
}

void BM_MenuFrame(benchmark::State& state) {
  Game game(30);
  // The first second fills every buffer the menu's frames reuse.
  game.Frames(120);
  CountFrames(state, game);
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

void BM_RideFrame(benchmark::State& state) {
  Game game(30);
  game.Frame();
  game.TapStart();
  // Past the start and the sounds a ride's first seconds make for the first time.
  game.Frames(240);
  CountFrames(state, game);
}
// Four seconds of the ride from its third second, the same frames every run.
BENCHMARK(BM_RideFrame)->Iterations(480)->Repetitions(3)->Unit(benchmark::kMicrosecond);

// The menu left alone long enough that the demonstration rides behind it, as the window's loop runs
// the two: the main game's frame, the demonstration's and its autoplayer's.
void BM_AttractFrame(benchmark::State& state) {
  Game game(30);
  AttractMode attract(*game.host);
  auto frame = [&] {
    if (!attract.Frame(kHeadlessFrameStep)) game.host->Frame(kHeadlessFrameStep);
    if (!attract.active()) attract.AfterMainFrame();
    attract.active() ? attract.Draw() : game.host->Draw();
  };
  // Idle into the demonstration, then past its start and its first sounds.
  for (int i = 0; i < static_cast<int>(AttractMode::kIdleSeconds * 120) + 360; ++i) frame();
  if (!attract.active()) state.SkipWithError("the demonstration did not start");
  const long long before = g_allocations.load();
  for (auto _ : state) frame();
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
  if (!attract.active()) state.SkipWithError("the demonstration ended inside the measured frames");
}
// Four seconds of the demonstration's ride from its third second.
BENCHMARK(BM_AttractFrame)->Iterations(480)->Repetitions(3)->Unit(benchmark::kMicrosecond);

void BM_InterfaceLayoutUnchanged(benchmark::State& state) {
  Game game(30);
  game.Frames(2);
  std::vector<Canvas*> canvases = Canvas::All(game.host->scene());
  for (auto _ : state)
    for (Canvas* c : canvases) c->Refresh();
}
BENCHMARK(BM_InterfaceLayoutUnchanged)->Unit(benchmark::kNanosecond);

void BM_InterfaceLayoutWhole(benchmark::State& state) {
  Game game(30);
  game.Frames(2);
  std::vector<Canvas*> canvases = Canvas::All(game.host->scene());
  for (auto _ : state)
    for (Canvas* c : canvases) c->ForceRefresh();
}
BENCHMARK(BM_InterfaceLayoutWhole)->Unit(benchmark::kMicrosecond);

}  // namespace
