// Drawing an image: a tinted quad, or the material's look shaded in the rectangle's local space.
#include "platform/engine/image.h"

#include <algorithm>

#include "platform/engine/canvas_painter.h"
#include "platform/engine/material.h"
#include "platform/engine/object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/texture.h"

namespace sledrun {
namespace {

Rgba Mul(Rgba a, Rgba b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

constexpr int kQuadTriangles[6] = {0, 1, 2, 0, 2, 3};
constexpr Vec2 kQuadUv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};

}  // namespace

void Image::PopulateSliced(CanvasPainter& painter, const Affine& toScreen, Vec2 lo, Vec2 hi, Rgba tint) {
  const float perTexel = (hi.y - lo.y) / static_cast<float>(sprite->height());
  const float end = std::min(static_cast<float>(sliceBorder) * perTexel, (hi.x - lo.x) / 2);
  const float u = static_cast<float>(sliceBorder) / static_cast<float>(sprite->width());
  // Columns of the rectangle and of the sprite, left to right: the left end, the stretched middle, the right end.
  const float xs[4] = {lo.x, lo.x + end, hi.x - end, hi.x};
  const float us[4] = {0, u, 1 - u, 1};
  auto at = [&](float x, float y) {
    const Vec3 p = toScreen.Apply({x, y, 0});
    return Vec2{p.x, p.y};
  };
  for (int i = 0; i < 3; ++i) {
    if (xs[i + 1] <= xs[i]) continue;
    const ScreenVertex bl{at(xs[i], lo.y), tint, {us[i], 1}}, br{at(xs[i + 1], lo.y), tint, {us[i + 1], 1}};
    const ScreenVertex tr{at(xs[i + 1], hi.y), tint, {us[i + 1], 0}}, tl{at(xs[i], hi.y), tint, {us[i], 0}};
    painter.Triangle(bl, br, tr, sprite.get());
    painter.Triangle(bl, tr, tl, sprite.get());
  }
}

void Image::Populate(CanvasPainter& painter, float groupAlpha) {
  const RectTransform& rt = *rectTransform();
  const Affine& toScreen = gameObject().WorldMatrix();
  const Vec2 lo = rt.rectMin(), hi = rt.rectMax();
  const Rgba tint = DrawnColor(groupAlpha);
  if (tint.a <= 0) return;
  if (!material) {
    if (sliceBorder > 0 && sprite && sprite->width() > 2 * sliceBorder) {
      PopulateSliced(painter, toScreen, lo, hi, tint);
      return;
    }
    painter.Quad(toScreen, lo, hi, tint, sprite.get());
    return;
  }

  const MaterialParams params(material.get(), nullptr);
  const MaterialKind kind = material->kind;
  const Vec3 corners[4] = {{lo.x, lo.y, 0}, {hi.x, lo.y, 0}, {hi.x, hi.y, 0}, {lo.x, hi.y, 0}};
  const Rgba colors[4] = {tint, tint, tint, tint};
  MeshView quad;
  quad.vertices = corners;
  quad.colors = colors;
  quad.uv = kQuadUv;
  quad.vertexCount = 4;
  quad.triangles = kQuadTriangles;
  quad.indexCount = 6;
  // The looks take pixels with y down, as the world renderer hands them.
  Affine flip;
  flip.m11 = -1;
  flip.ty = painter.screen().y;
  look_.Clear();
  MaterialLook::Shade(params, kind, quad, flip * toScreen, painter.screen(), look_);

  const bool fill = kind == MaterialKind::RingFill || kind == MaterialKind::BarFill || kind == MaterialKind::Road;
  std::shared_ptr<Texture> texture;
  if (!fill) texture = sprite ? sprite : params.TextureOf("_MainTex");
  auto vertex = [&](int i) {
    const LookVertex& v = look_.vertices[i];
    const Vec3 p = toScreen.Apply(v.position);
    // The fills ignore vertex colours; the image's colour and the groups' alpha still apply to them.
    return ScreenVertex{{p.x, p.y}, fill ? Mul(v.color, tint) : v.color, v.uv};
  };
  for (size_t t = 0; t + 2 < look_.indices.size(); t += 3)
    painter.Triangle(vertex(look_.indices[t]), vertex(look_.indices[t + 1]), vertex(look_.indices[t + 2]),
                     texture.get(), params.blend());
}

}  // namespace sledrun
