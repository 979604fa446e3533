// MeshArt: builds the game's vector art in code, shape by shape, into one coloured mesh.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/engine/mesh.h"
#include "util/vec.h"

namespace sledrun {

class MeshArt {
 public:
  // Normals tell the snow-capped look which parts face up; the default faces the viewer (no snow).
  static constexpr Vec2 kSide{0, 0};
  static constexpr Vec2 kUp{0, 1};

  // A simple polygon (either winding, convex or not), one colour.
  MeshArt& Polygon(std::span<const Vec2> outline, Rgba color, Vec2 normal = kSide);
  // A simple polygon with a colour per outline point.
  MeshArt& Polygon(std::span<const Vec2> outline, std::span<const Rgba> colors, Vec2 normal = kSide);
  MeshArt& Quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Rgba ca, Rgba cb, Rgba cc, Rgba cd, Vec2 normal = kSide);
  MeshArt& Rect(Vec2 lo, Vec2 hi, Rgba color, Vec2 normal = kSide);
  // A rectangle coloured top to bottom.
  MeshArt& Gradient(Vec2 lo, Vec2 hi, Rgba top, Rgba bottom, Vec2 normal = kSide);
  // A disc or ellipse of radii r, as a fan of segments.
  MeshArt& Ellipse(Vec2 center, Vec2 r, int segments, Rgba inner, Rgba outer, Vec2 normal = kSide);
  // A bar of the given width from a to b.
  MeshArt& Line(Vec2 a, Vec2 b, float width, Rgba color, Vec2 normal = kSide);

  std::shared_ptr<Mesh> Build() const;

  // Ear clipping; triangles index into outline.
  static std::vector<int> Triangulate(std::span<const Vec2> outline);
  // Colour arithmetic for shading the art.
  static Rgba Shade(Rgba c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
  static Rgba WithAlpha(Rgba c, float a) { return {c.r, c.g, c.b, a}; }
  static Rgba Mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }

 private:
  int AddVertex(Vec2 p, Rgba c, Vec2 normal);

  std::vector<Vec3> vertices_;
  std::vector<Vec3> normals_;
  std::vector<Rgba> colors_;
  std::vector<int> triangles_;
};

}  // namespace sledrun
