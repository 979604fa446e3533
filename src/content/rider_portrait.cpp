// Triangles into texels, three by three samples a texel, in the order the meshes list them (the order
// the renderer draws them in); the figure's part inside the sled is cut away as the clip plane does.
#include "content/rider_portrait.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/rider_templates.h"
#include "platform/engine/mesh.h"
#include "platform/engine/texture.h"

namespace sledrun {
namespace {

// Rasterises a rider's figure and sled on the CPU and hands the result over as a texture.
// RiderPortrait frames both meshes by their bounds, Draw fills their triangles into an oversized
// Canvas, and the samples of each texel are then averaged. No depth is compared: later triangles
// cover earlier ones, so the order of the Draw calls shapes the picture.
constexpr int kSamples = 3;
// Room around the picture, in world units.
constexpr float kBorder = 0.08f;

struct Canvas {
  int w, h;
  float x0, y1, scale;  // world left, world top, samples per world unit
  std::vector<Rgba> px;  // premultiplied
};

// Lays c, whose colour is not yet multiplied by its alpha, over the premultiplied dst. Half-opaque
// red on an empty sample stores r = 0.5, a = 0.5.
void Blend(Rgba& dst, Rgba c) {
  const float a = c.a;
  dst = {c.r * a + dst.r * (1 - a), c.g * a + dst.g * (1 - a), c.b * a + dst.b * (1 - a), a + dst.a * (1 - a)};
}

// Twice the signed area of a, b, p; the sign tells on which side of the line a-b the point p lies.
float Edge(Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// clipBelow: world height under which nothing of this mesh shows.
void Draw(Canvas& cv, const Mesh& mesh, Vec2 offset, float clipBelow) {
  auto toSamples = [&](Vec3 v) { return Vec2{(v.x + offset.x - cv.x0) * cv.scale, (cv.y1 - (v.y + offset.y)) * cv.scale}; };
  const bool colored = mesh.colors.size() == mesh.vertices.size();
  for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
    const int i[3] = {mesh.triangles[t], mesh.triangles[t + 1], mesh.triangles[t + 2]};
    Vec2 p[3];
    Rgba c[3];
    for (int k = 0; k < 3; ++k) {
      p[k] = toSamples(mesh.vertices[static_cast<size_t>(i[k])]);
      c[k] = colored ? mesh.colors[static_cast<size_t>(i[k])] : Rgba{1, 1, 1, 1};
    }
    const float area = Edge(p[0], p[1], p[2]);
    // A triangle without area covers nothing and would make the weights below divide by zero.
    if (std::fabs(area) < 1e-9f) continue;
    // Clamped to the canvas, so a triangle partly outside cannot write past px.
    const int xa = std::max(0, static_cast<int>(std::floor(std::min({p[0].x, p[1].x, p[2].x}))));
    const int xb = std::min(cv.w - 1, static_cast<int>(std::ceil(std::max({p[0].x, p[1].x, p[2].x}))));
    const int ya = std::max(0, static_cast<int>(std::floor(std::min({p[0].y, p[1].y, p[2].y}))));
    const int yb = std::min(cv.h - 1, static_cast<int>(std::ceil(std::max({p[0].y, p[1].y, p[2].y}))));
    for (int y = ya; y <= yb; ++y) {
      const float worldY = cv.y1 - (static_cast<float>(y) + 0.5f) / cv.scale;
      if (worldY < clipBelow) continue;
      for (int x = xa; x <= xb; ++x) {
        const Vec2 q{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
        // Dividing by the signed area makes the weights positive inside for either winding, so the
        // y flip in toSamples does no harm. They sum to 1 and also mix the corner colours.
        const float w0 = Edge(p[1], p[2], q) / area, w1 = Edge(p[2], p[0], q) / area, w2 = Edge(p[0], p[1], q) / area;
        if (w0 < 0 || w1 < 0 || w2 < 0) continue;
        const Rgba col{c[0].r * w0 + c[1].r * w1 + c[2].r * w2, c[0].g * w0 + c[1].g * w1 + c[2].g * w2,
                       c[0].b * w0 + c[1].b * w1 + c[2].b * w2, c[0].a * w0 + c[1].a * w1 + c[2].a * w2};
        Blend(cv.px[static_cast<size_t>(y) * static_cast<size_t>(cv.w) + static_cast<size_t>(x)], col);
      }
    }
  }
}

}  // namespace

std::shared_ptr<Texture> RiderPortrait(const RiderLook& look, int w, int h) {
  const std::shared_ptr<Mesh> figure = FigureMesh(look);
  const std::shared_ptr<Mesh> sled = SledMesh(look);
  const Bounds fb = figure->bounds(), sb = sled->bounds();
  const float left = std::min(fb.min().x + kRiderSeat.x, sb.min().x) - kBorder;
  const float right = std::max(fb.max().x + kRiderSeat.x, sb.max().x) + kBorder;
  // The sled alone sets the bottom, since the figure is cut off at its seat.
  const float bottom = sb.min().y - kBorder;
  const float top = std::max(fb.max().y + kRiderSeat.y, sb.max().y) + kBorder;
  // The whole rider fits, centred across, standing on the bottom edge.
  const float scale = std::min(static_cast<float>(w) / (right - left), static_cast<float>(h) / (top - bottom));
  Canvas cv{w * kSamples, h * kSamples, 0, 0, scale * kSamples, {}};
  // 100 by 100 texels for a view 2 wide and 2.5 high give scale min(50, 40) = 40: 2.5 units fit
  // across, leaving 0.25 spare on each side.
  cv.x0 = (left + right) / 2 - static_cast<float>(w) / 2 / scale;
  cv.y1 = bottom + static_cast<float>(h) / scale;
  cv.px.assign(static_cast<size_t>(cv.w) * static_cast<size_t>(cv.h), Rgba{0, 0, 0, 0});
  // The figure goes first so that the sled covers it. Its own y = 0 lands on kRiderSeat.y, which
  // is therefore the cut.
  Draw(cv, *figure, kRiderSeat, kRiderSeat.y);
  Draw(cv, *sled, {0, 0}, -1e9f);

  std::vector<Rgba> out(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Rgba sum{0, 0, 0, 0};
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          const Rgba& s = cv.px[static_cast<size_t>(y * kSamples + sy) * static_cast<size_t>(cv.w) +
                                static_cast<size_t>(x * kSamples + sx)];
          sum = {sum.r + s.r, sum.g + s.g, sum.b + s.b, sum.a + s.a};
        }
      const float n = kSamples * kSamples;
      // The sums are premultiplied, so dividing by alpha restores the plain colour: 3 opaque red
      // samples of 9 give r = (3 / 9) / (1 / 3) = 1 at alpha 1/3, without a dark rim.
      const float a = sum.a / n;
      out[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
          a > 0 ? Rgba{sum.r / n / a, sum.g / n / a, sum.b / n / a, a} : Rgba{0, 0, 0, 0};
    }
  return Texture::FromPixels(w, h, out);
}

}  // namespace sledrun
