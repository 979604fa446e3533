// The icon composed from the day palette and rider 0's meshes: sky, sun, slope, then the sled and its
// rider tilted down the slope, all clipped to the rounded square.
#include "content/icon_art.h"

#include <cmath>
#include <numbers>
#include <span>
#include <vector>

#include "content/mesh_art.h"
#include "content/palettes.h"
#include "content/rider_art.h"
#include "content/rider_templates.h"

namespace sledrun {
namespace {

constexpr float kCorner = 0.2f;          // the rounded square's corner radius
constexpr int kCornerSegments = 10;
constexpr float kSlopeDegrees = -16.0f;  // the road runs down to the right
constexpr float kSlopeLeftY = 0.5f;      // where the slope's surface meets the left edge
constexpr float kRiderScale = 0.3f;      // icon units per world unit: the sled spans about 0.65
constexpr Vec2 kRiderAt{0.47f, 0.0f};    // the sled's origin, x only: y sits it on the slope
constexpr Vec2 kSunAt{0.76f, 0.78f};
constexpr float kSunRadius = 0.1f;
constexpr int kDayPaletteSet = 1;
// The figure's seat on the sled, as the rider template places it.
constexpr Vec2 kSeat{-0.3f, 0.14f};
constexpr float kRunnerBottom = -0.5f;

std::vector<Vec2> RoundedSquare() {
  std::vector<Vec2> out;
  const Vec2 centres[] = {{1 - kCorner, kCorner}, {1 - kCorner, 1 - kCorner}, {kCorner, 1 - kCorner}, {kCorner, kCorner}};
  for (int c = 0; c < 4; ++c) {
    for (int i = 0; i <= kCornerSegments; ++i) {
      const float a = (static_cast<float>(c) * 90.0f - 90.0f + 90.0f * static_cast<float>(i) / kCornerSegments) *
                      std::numbers::pi_v<float> / 180.0f;
      out.push_back(centres[c] + Vec2{std::cos(a), std::sin(a)} * kCorner);
    }
  }
  return out;
}

// Which side of the line through a along d a point lies on: positive to its left.
float Side(Vec2 p, Vec2 a, Vec2 d) { return d.x * (p.y - a.y) - d.y * (p.x - a.x); }

struct Vertex {
  Vec2 p;
  Rgba c;
};

Vertex LerpVertex(const Vertex& a, const Vertex& b, float t) {
  return {a.p + (b.p - a.p) * t, MeshArt::Mix(a.c, b.c, t)};
}

// The part of a convex polygon left of the line through a along d (Sutherland-Hodgman, one edge).
std::vector<Vertex> ClipLeftOf(const std::vector<Vertex>& poly, Vec2 a, Vec2 d) {
  std::vector<Vertex> out;
  for (size_t i = 0; i < poly.size(); ++i) {
    const Vertex& u = poly[i];
    const Vertex& v = poly[(i + 1) % poly.size()];
    const float su = Side(u.p, a, d), sv = Side(v.p, a, d);
    if (su >= 0) out.push_back(u);
    if ((su >= 0) != (sv >= 0)) out.push_back(LerpVertex(u, v, su / (su - sv)));
  }
  return out;
}

class IconBuilder {
 public:
  IconBuilder() : square_(RoundedSquare()) {}

  // A convex polygon, clipped to the icon's outline (which is convex too) and fanned into triangles.
  void Convex(std::vector<Vertex> poly) {
    for (size_t i = 0; i < square_.size() && poly.size() >= 3; ++i) {
      const Vec2 a = square_[i], b = square_[(i + 1) % square_.size()];
      poly = ClipLeftOf(poly, a, b - a);
    }
    for (size_t i = 1; i + 1 < poly.size(); ++i) Triangle(poly[0], poly[i], poly[i + 1]);
  }

  // Every triangle of mesh placed by (scale, rotation, offset), optionally only above its local y = cut.
  void Place(const Mesh& mesh, float scale, float degrees, Vec2 offset, bool cutBelow = false, float cut = 0) {
    const float a = degrees * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(a), sn = std::sin(a);
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
      std::vector<Vertex> tri;
      for (int k = 0; k < 3; ++k) {
        const auto i = static_cast<size_t>(mesh.triangles[t + static_cast<size_t>(k)]);
        tri.push_back({{mesh.vertices[i].x, mesh.vertices[i].y}, mesh.colors.empty() ? Rgba{1, 1, 1, 1} : mesh.colors[i]});
      }
      // The figure's legs reach down into the sled; the game's clip plane hides them, and so does this.
      if (cutBelow) tri = ClipLeftOf(tri, {0, cut}, {1, 0});
      for (Vertex& v : tri) {
        const Vec2 s = v.p * scale;
        v.p = offset + Vec2{s.x * cs - s.y * sn, s.x * sn + s.y * cs};
      }
      if (tri.size() >= 3) Convex(std::move(tri));
    }
  }

  std::shared_ptr<Mesh> Build() { return mesh_; }

 private:
  void Triangle(Vertex a, Vertex b, Vertex c) {
    const float area = (b.p.x - a.p.x) * (c.p.y - a.p.y) - (b.p.y - a.p.y) * (c.p.x - a.p.x);
    if (std::abs(area) < 1e-9f) return;
    if (area < 0) std::swap(b, c);
    for (const Vertex& v : {a, b, c}) {
      mesh_->triangles.push_back(static_cast<int>(mesh_->vertices.size()));
      mesh_->vertices.push_back({v.p.x, v.p.y, 0});
      mesh_->colors.push_back(v.c);
    }
  }

  std::vector<Vec2> square_;
  std::shared_ptr<Mesh> mesh_ = std::make_shared<Mesh>();
};

}  // namespace

std::shared_ptr<Mesh> IconMesh() {
  const Data::Palette day = CreatePaletteSets()[kDayPaletteSet].palette.front();
  IconBuilder icon;
  icon.Convex({{{0, 0}, day.gradientBottom}, {{1, 0}, day.gradientBottom}, {{1, 1}, day.gradientTop}, {{0, 1}, day.gradientTop}});

  const Rgba sun = day.sunFlareColor;
  for (int i = 0; i < 24; ++i) {
    const float a0 = static_cast<float>(i) / 24 * 2 * std::numbers::pi_v<float>;
    const float a1 = static_cast<float>(i + 1) / 24 * 2 * std::numbers::pi_v<float>;
    icon.Convex({{kSunAt, sun},
                 {kSunAt + Vec2{std::cos(a0), std::sin(a0)} * kSunRadius, sun},
                 {kSunAt + Vec2{std::cos(a1), std::sin(a1)} * kSunRadius, sun}});
  }

  // The slope: the road's snow, shaded darker towards the bottom as the road's gradient is.
  const float a = kSlopeDegrees * std::numbers::pi_v<float> / 180.0f;
  const float slopeRightY = kSlopeLeftY + std::tan(a);
  // The shade follows the height alone, so that the scalable icon draws it as one gradient.
  const Rgba snowTop = day.road, snowBottom = day.roadForeground;
  const Rgba snowRight = MeshArt::Mix(snowBottom, snowTop, slopeRightY / kSlopeLeftY);
  icon.Convex({{{0, kSlopeLeftY}, snowTop}, {{0, 0}, snowBottom}, {{1, 0}, snowBottom}, {{1, slopeRightY}, snowRight}});

  // The sled stands on the slope with its runners' bottom on the surface.
  const RiderLook look = FirstRiderLook();
  const float surfaceY = kSlopeLeftY + std::tan(a) * kRiderAt.x;
  const Vec2 normal{-std::sin(a), std::cos(a)};
  const Vec2 sledAt = Vec2{kRiderAt.x, surfaceY} - normal * (kRunnerBottom * kRiderScale);
  const float cs = std::cos(a), sn = std::sin(a);
  const Vec2 seat = kSeat * kRiderScale;
  const Vec2 figureAt = sledAt + Vec2{seat.x * cs - seat.y * sn, seat.x * sn + seat.y * cs};
  icon.Place(*FigureMesh(look), kRiderScale, kSlopeDegrees, figureAt, true, 0);
  icon.Place(*SledMesh(look), kRiderScale, kSlopeDegrees, sledAt);
  return icon.Build();
}

}  // namespace sledrun
