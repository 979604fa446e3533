// Batching the canvas's triangles by texture and blend mode.
#include "platform/engine/canvas_painter.h"

#include <cmath>

#include "platform/engine/texture.h"

namespace sledrun {

// Appends triangles to the frame's vertices and records each stretch of one texture and blend mode
// as a run. Quad goes through Triangle, which calls Flush before storing a different texture or
// blend, because Flush writes the run with the old ones; the destructor closes the last run.
void CanvasPainter::Triangle(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c,
                             const Texture* texture, BlendMode blend) {
  if (runStart_ >= 0 && (texture != texture_ || blend != blend_)) Flush();
  if (runStart_ < 0) runStart_ = static_cast<int>(frame_.screenVertices.size());
  texture_ = texture;
  blend_ = blend;
  frame_.screenVertices.insert(frame_.screenVertices.end(), {a, b, c});
}

void CanvasPainter::Quad(const Affine& m, Vec2 lo, Vec2 hi, Rgba color, const Texture* texture, bool snap) {
  auto at = [&](float x, float y) {
    const Vec3 p = m.Apply({x, y, 0});
    return Vec2{p.x, p.y};
  };
  Vec2 bl = at(lo.x, lo.y), br = at(hi.x, lo.y), tr = at(hi.x, hi.y), tl = at(lo.x, hi.y);
  if (snap && m.m01 == 0 && m.m10 == 0) {
    // One shift, taken from the top-left corner, moves all four, so the size is kept: a left edge
    // at 10.4 moves everything by -0.4.
    const Vec2 d{std::round(tl.x) - tl.x, std::round(tl.y) - tl.y};
    bl += d;
    br += d;
    tr += d;
    tl += d;
  }
  const ScreenVertex vbl{bl, color, {0, 1}}, vbr{br, color, {1, 1}}, vtr{tr, color, {1, 0}}, vtl{tl, color, {0, 0}};
  Triangle(vbl, vbr, vtr, texture);
  Triangle(vbl, vtr, vtl, texture);
}

void CanvasPainter::Flush() {
  if (runStart_ < 0) return;
  const int count = static_cast<int>(frame_.screenVertices.size()) - runStart_;
  frame_.screenRuns.push_back({texture_ ? texture_->View() : TextureView{}, blend_, runStart_, count});
  runStart_ = -1;
}

}  // namespace sledrun
