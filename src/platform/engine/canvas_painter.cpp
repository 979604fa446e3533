// Batching the canvas's triangles by texture and blend mode.
#include "platform/engine/canvas_painter.h"

#include <cmath>

namespace sledrun {

void CanvasPainter::Triangle(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c,
                             const Texture* texture, BlendMode blend) {
  if (!pending_.empty() && (texture != texture_ || blend != blend_)) Flush();
  texture_ = texture;
  blend_ = blend;
  pending_.insert(pending_.end(), {a, b, c});
}

void CanvasPainter::Quad(const Affine& m, Vec2 lo, Vec2 hi, Rgba color, const Texture* texture, bool snap) {
  auto at = [&](float x, float y) {
    const Vec3 p = m.Apply({x, y, 0});
    return Vec2{p.x, p.y};
  };
  Vec2 bl = at(lo.x, lo.y), br = at(hi.x, lo.y), tr = at(hi.x, hi.y), tl = at(lo.x, hi.y);
  if (snap && m.m01 == 0 && m.m10 == 0) {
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
  if (pending_.empty()) return;
  renderer_.DrawScreenTriangles(pending_, texture_, blend_);
  pending_.clear();
}

}  // namespace sledrun
