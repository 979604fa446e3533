// What a steady frame of the game costs on the main thread: the engine's frame step and the frame's
// building, at the menu, during rides of several levels, in the demonstration with its autoplayer and
// drawn by the SDL renderer, with the heap allocations each frame makes (counted by this binary's own
// operator new), and the interface layout when nothing has changed.
#include <benchmark/benchmark.h>

#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "app/attract_mode.h"
#include "bench_host.h"
#include "app/host.h"
#include "content/backlog.h"
#include "platform/engine/canvas.h"
#include "platform/engine/interface_query.h"
#include "platform/engine/step_frame.h"
#include "platform/headless/null_renderer.h"
#include "platform/sdl/sdl_renderer.h"

// The replacements below pair malloc with free themselves; GCC sees only the operators' names.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

// Counted: calls of operator new (every form) made on the thread that runs the frames. Other threads
// (the clips synthesized in the background, the GL driver's) are not the frame's.
std::atomic<long long> g_allocations{0};
thread_local bool t_framesThread = false;

// With SLEDRUN_ALLOC_TRACE set, every allocation counted inside a measured frame also keeps its call
// stack, and the benchmark prints its callers once it ends (scripts/alloc-callers names them):
// the way to find what still allocates. Kept in fixed room, so tracing allocates nothing itself.
constexpr int kTraceDepth = 28;
constexpr int kTraceRoom = 4096;
struct TracedStack {
  void* frames[kTraceDepth];
  int depth;
};
TracedStack g_traced[kTraceRoom];
std::atomic<int> g_tracedCount{0};
bool g_tracing = false;
thread_local bool t_inTrace = false;

void Count() {
  if (!t_framesThread) return;
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (!g_tracing || t_inTrace) return;
  t_inTrace = true;
  const int i = g_tracedCount.fetch_add(1);
  if (i < kTraceRoom) g_traced[i].depth = backtrace(g_traced[i].frames, kTraceDepth);
  t_inTrace = false;
}

}  // namespace

void* operator new(std::size_t size) {
  Count();
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  Count();
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& t) noexcept { return operator new(size, t); }
void* operator new(std::size_t size, std::align_val_t align) {
  Count();
  const std::size_t a = static_cast<std::size_t>(align);
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) { return operator new(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

// Each distinct call stack traced, with how often it allocated, as module and offset per frame.
void ReportTraced(const char* benchmark) {
  const int n = std::min(g_tracedCount.load(), kTraceRoom);
  std::vector<bool> done(static_cast<size_t>(n));
  auto same = [](const TracedStack& a, const TracedStack& b) {
    return a.depth == b.depth && std::equal(a.frames, a.frames + a.depth, b.frames);
  };
  for (int i = 0; i < n; ++i) {
    if (done[i]) continue;
    int times = 0;
    for (int j = i; j < n; ++j)
      if (!done[j] && same(g_traced[i], g_traced[j])) done[j] = true, ++times;
    std::fprintf(stderr, "allocation in %s, %d times:\n", benchmark, times);
    // The first two frames are the counter and operator new.
    for (int f = 2; f < g_traced[i].depth; ++f) {
      Dl_info info{};
      void* at = g_traced[i].frames[f];
      if (dladdr(at, &info) && info.dli_fname)
        std::fprintf(stderr, "  at %s 0x%zx\n", info.dli_fname,
                     static_cast<size_t>(static_cast<char*>(at) - static_cast<char*>(info.dli_fbase) - 1));
    }
  }
  if (g_tracedCount.load() > kTraceRoom) std::fprintf(stderr, "(%d more not traced)\n", g_tracedCount.load() - kTraceRoom);
  g_tracedCount = 0;
}

}  // namespace

namespace {

using namespace sledrun;

// A screen that takes every frame, as a window's renderer does, and draws nothing: the frame is built.
class TakingScreen : public NullRenderer {
 public:
  bool DrawsFrames() const override { return true; }
};

// The game as its window runs it, minus the window: the real content, Box2D, fonts that measure, the
// silent audio clock, fixed 1/120 s frames. With a screen given, it draws and presents there.
// Its clips and pictures are made behind the first frame, as a window's are, so a frame never makes
// one on first play.
struct Game {
  explicit Game(int level, std::unique_ptr<Renderer> screen = std::make_unique<TakingScreen>())
      : host((t_framesThread = true, bench::HeadlessHost(std::move(screen), level))) {
    FinishBacklog();
  }
  void Frame() {
    host->Frame(kHeadlessFrameStep);
    host->Draw();
    host->Present();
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

// Runs the measured frames, and counts what they allocate.
template <typename F>
void CountFrames(benchmark::State& state, const char* what, F&& frame) {
  g_tracing = std::getenv("SLEDRUN_ALLOC_TRACE") != nullptr;
  const long long before = g_allocations.load();
  long long allocating = 0;
  for (auto _ : state) {
    const long long at = g_allocations.load(std::memory_order_relaxed);
    frame();
    allocating += g_allocations.load(std::memory_order_relaxed) != at;
  }
  const long long made = g_allocations.load() - before;
  g_tracing = false;
  state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
  state.counters["allocs"] = static_cast<double>(made);
  // How many of the frames allocated at all: the few that take a coin (and save it) or make room
  // for the first time, against the many that allocate nothing.
  state.counters["allocating_frames"] = static_cast<double>(allocating);
  if (g_tracedCount.load() > 0) ReportTraced(what);
}

void CountFrames(benchmark::State& state, const char* what, Game& game) {
  CountFrames(state, what, [&] { game.Frame(); });
}

void BM_MenuFrame(benchmark::State& state) {
  Game game(30);
  // Past the first forest sound, which makes the menu's first sound player.
  game.Frames(15 * 120);
  CountFrames(state, "the menu", game);
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

// A ride on the level given, left to itself after the start.
void BM_RideFrame(benchmark::State& state) {
  Game game(static_cast<int>(state.range(0)));
  game.Frame();
  game.TapStart();
  // Past the start and the sounds a ride's first seconds make for the first time.
  game.Frames(240);
  CountFrames(state, "a ride", game);
}
// Four seconds of the ride from its third second, the same frames every run: level 30's dusk, 6's
// morning, 12's night with its birds, 44's day.
BENCHMARK(BM_RideFrame)->Arg(30)->Arg(6)->Arg(12)->Arg(44)->Iterations(480)->Repetitions(3)->Unit(benchmark::kMicrosecond);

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
  CountFrames(state, "the demonstration", frame);
  if (!attract.active()) state.SkipWithError("the demonstration ended inside the measured frames");
}
// Four seconds of the demonstration's ride from its third second.
BENCHMARK(BM_AttractFrame)->Iterations(480)->Repetitions(3)->Unit(benchmark::kMicrosecond);

// The ride drawn by the SDL renderer a player's window has, on SDL's offscreen driver: its batches,
// index buffers, textures and the present, as well as the game's frame.
void BM_WindowedRideFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  SdlRendererOptions o;
  o.vsync = false;
  std::string why;
  std::unique_ptr<Renderer> screen = SdlRenderer::Create(o, &why);
  if (!screen) {
    state.SkipWithError(("no SDL renderer: " + why).c_str());
    return;
  }
  Game game(static_cast<int>(state.range(0)), std::move(screen));
  game.Frame();
  game.TapStart();
  game.Frames(240);
  CountFrames(state, "a windowed ride", game);
}
BENCHMARK(BM_WindowedRideFrame)->Arg(30)->Iterations(480)->Repetitions(3)->Unit(benchmark::kMicrosecond);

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
