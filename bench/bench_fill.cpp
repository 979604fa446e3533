// How many screens of pixels a frame asks the rasterizer to fill, at the menu and in a ride of level 30,
// by blend mode. Under software GL the fill is most of a drawn frame's CPU, and this count, unlike a
// timing on a shared machine, is the same every run: an overdraw cut shows here exactly. The software
// rasterizer shades in 4x4 blocks, and a block an edge crosses costs it about two and a half whole ones
// (the edge tests, then the shading under a mask), so the blocks are counted too, whole and crossed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "bench_host.h"

#include "platform/engine/interface_query.h"
#include "platform/engine/step_frame.h"
#include "platform/headless/null_renderer.h"

namespace {

using namespace sledrun;

constexpr Vec2 kScreen{1280, 720};

// The area of a triangle inside the screen: what the rasterizer fills of it.
double AreaOnScreen(Vec2 a, Vec2 b, Vec2 c) {
  Vec2 poly[9] = {a, b, c}, next[9];
  int n = 3;
  // One screen edge at a time: keep what lies on the inner side of axis `axis` at `edge`.
  auto clip = [&](int axis, float edge, bool keepBelow) {
    auto inside = [&](Vec2 p) { return keepBelow ? (axis ? p.y : p.x) <= edge : (axis ? p.y : p.x) >= edge; };
    int m = 0;
    for (int i = 0; i < n; ++i) {
      const Vec2 p = poly[i], q = poly[(i + 1) % n];
      if (inside(p)) next[m++] = p;
      if (inside(p) != inside(q)) {
        const float pa = axis ? p.y : p.x, qa = axis ? q.y : q.x;
        const float t = (edge - pa) / (qa - pa);
        next[m++] = {p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t};
      }
    }
    std::copy(next, next + m, poly);
    n = m;
  };
  clip(0, 0, false);
  clip(0, kScreen.x, true);
  clip(1, 0, false);
  clip(1, kScreen.y, true);
  double twice = 0;
  for (int i = 0; i < n; ++i) twice += double(poly[i].x) * poly[(i + 1) % n].y - double(poly[(i + 1) % n].x) * poly[i].y;
  return std::fabs(twice) / 2;
}

// The rasterizer's block: its shading runs over 4x4 pixels at a time.
constexpr int kBlock = 4;

// How many blocks on screen a triangle covers wholly, and how many its edges cross.
void CountBlocks(Vec2 a, Vec2 b, Vec2 c, double& whole, double& crossed) {
  // Edge functions, positive inside, whichever way the triangle winds.
  auto edge = [](Vec2 p, Vec2 q, float x, float y) { return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x); };
  const float turn = edge(a, b, c.x, c.y);
  if (turn == 0) return;
  if (turn < 0) std::swap(b, c);
  const Vec2 t[3] = {a, b, c};
  const int columns = static_cast<int>(kScreen.x) / kBlock, rows = static_cast<int>(kScreen.y) / kBlock;
  const int bx0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}) / kBlock)));
  const int bx1 = std::min(columns - 1, static_cast<int>(std::floor(std::max({a.x, b.x, c.x}) / kBlock)));
  const int by0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}) / kBlock)));
  const int by1 = std::min(rows - 1, static_cast<int>(std::floor(std::max({a.y, b.y, c.y}) / kBlock)));
  for (int by = by0; by <= by1; ++by)
    for (int bx = bx0; bx <= bx1; ++bx) {
      // A block is wholly inside when its four corners are; it is missed when all four lie outside one edge.
      int insideAll = 0;
      bool missed = false;
      for (int e = 0; e < 3; ++e) {
        int inside = 0;
        for (int k = 0; k < 4; ++k) {
          const float x = static_cast<float>((bx + (k & 1)) * kBlock), y = static_cast<float>((by + (k >> 1)) * kBlock);
          inside += edge(t[e], t[(e + 1) % 3], x, y) >= 0;
        }
        missed = missed || inside == 0;
        insideAll += inside == 4;
      }
      if (missed) continue;
      if (insideAll == 3)
        whole += 1;
      else
        crossed += 1;
    }
}

struct Fill {
  double byBlend[3] = {};  // by BlendMode, in pixels
  double textured = 0;
  double wholeBlocks = 0, crossedBlocks = 0;
};

// A screen that takes every frame, as a window's renderer does, and adds up what each would fill.
class FillCountingScreen : public NullRenderer {
 public:
  bool DrawsFrames() const override { return true; }
  void Draw(const RenderFrame& frame) override {
    NullRenderer::Draw(frame);
    last = {};
    for (const DrawBatch& b : frame.batches) {
      const PixelVertex* v = frame.vertices.data() + b.firstVertex;
      const int* idx = frame.indices.data() + b.firstIndex;
      for (int i = 0; i + 2 < b.indexCount; i += 3)
        Add(b.blend, static_cast<bool>(b.texture), {v[idx[i]].x, v[idx[i]].y}, {v[idx[i + 1]].x, v[idx[i + 1]].y},
            {v[idx[i + 2]].x, v[idx[i + 2]].y});
    }
    // The interface's y runs up; the area is the same either way.
    for (const ScreenRun& r : frame.screenRuns) {
      const ScreenVertex* v = frame.screenVertices.data() + r.firstVertex;
      for (int i = 0; i + 2 < r.vertexCount; i += 3)
        Add(r.blend, static_cast<bool>(r.texture), v[i].position, v[i + 1].position, v[i + 2].position);
    }
  }
  Fill last;

 private:
  void Add(BlendMode blend, bool textured, Vec2 a, Vec2 b, Vec2 c) {
    const double area = AreaOnScreen(a, b, c);
    last.byBlend[static_cast<int>(blend)] += area;
    if (textured) last.textured += area;
    if (area > 0) CountBlocks(a, b, c, last.wholeBlocks, last.crossedBlocks);
  }
};

// The real content, as the window runs it, with fixed 1/120 s frames.
struct Game {
  explicit Game(int level) {
    auto screen = std::make_unique<FillCountingScreen>();
    counter = screen.get();
    host = bench::HeadlessHost(std::move(screen), level);
  }
  void Frame() {
    host->Frame(kHeadlessFrameStep);
    host->Draw();
  }
  std::unique_ptr<Host> host;
  FillCountingScreen* counter = nullptr;
};

// Screens of fill a frame, averaged over the measured frames; the clear before each frame is one more.
void CountFill(benchmark::State& state, Game& game) {
  Fill sum;
  long frames = 0;
  for (auto _ : state) {
    game.Frame();
    for (int i = 0; i < 3; ++i) sum.byBlend[i] += game.counter->last.byBlend[i];
    sum.textured += game.counter->last.textured;
    sum.wholeBlocks += game.counter->last.wholeBlocks;
    sum.crossedBlocks += game.counter->last.crossedBlocks;
    ++frames;
  }
  const double screen = double(kScreen.x) * kScreen.y * std::max(1L, frames);
  state.counters["opaque_screens"] = sum.byBlend[static_cast<int>(BlendMode::Opaque)] / screen;
  state.counters["alpha_screens"] = sum.byBlend[static_cast<int>(BlendMode::Alpha)] / screen;
  state.counters["additive_screens"] = sum.byBlend[static_cast<int>(BlendMode::Additive)] / screen;
  state.counters["textured_screens"] = sum.textured / screen;
  state.counters["fill_screens"] = (sum.byBlend[0] + sum.byBlend[1] + sum.byBlend[2]) / screen;
  // In screens' worth of blocks, as the fill is.
  const double blocks = screen / (kBlock * kBlock);
  state.counters["whole_block_screens"] = sum.wholeBlocks / blocks;
  state.counters["crossed_block_screens"] = sum.crossedBlocks / blocks;
}

void BM_MenuFill(benchmark::State& state) {
  Game game(30);
  for (int i = 0; i < 120; ++i) game.Frame();
  CountFill(state, game);
}
BENCHMARK(BM_MenuFill)->Iterations(240)->Unit(benchmark::kMicrosecond);

void BM_RideFill(benchmark::State& state) {
  Game game(30);
  game.Frame();
  Vec2 at;
  if (!TapCentreOf(game.host->scene(), "btn_TapToStart", at)) {
    state.SkipWithError("no start button");
    return;
  }
  game.host->input()->PointerDown(QueuedInput::Source::Script, at);
  game.host->input()->PointerUp(QueuedInput::Source::Script, at);
  for (int i = 0; i < 240; ++i) game.Frame();
  CountFill(state, game);
}
// Four seconds of the ride from its third second, the same frames every run.
BENCHMARK(BM_RideFill)->Iterations(480)->Unit(benchmark::kMicrosecond);

}  // namespace
