// Shapes into triangles. The outlines are hand-written and small, so plain ear clipping serves.
#include "content/mesh_art.h"

#include <cmath>

namespace sledrun {
namespace {

// Collects shapes as vertices, normals, colours and triangle indices in parallel arrays, which
// Build copies into a mesh. Rect goes through Gradient to Quad, Line goes straight to Quad, and
// Quad ends in Polygon, which triangulates the outline; Ellipse writes its own fan. Triangles keep
// the order of the calls, so later shapes follow earlier ones. The clipping rests on Cross, which
// is positive when a, b, c turn left.
float Cross(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// Shoelace sum, positive for counter-clockwise outlines: the unit square from (0,0) via (1,0)
// gives 2 / 2 = 1.
float SignedArea(std::span<const Vec2> p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Vec2 u = p[i], v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a * 0.5f;
}

// Expects a, b, c counter-clockwise. Points on an edge count as inside, so a corner that merely
// touches a candidate ear blocks it.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

std::vector<int> MeshArt::Triangulate(std::span<const Vec2> outline) {
  std::vector<int> out;
  const int n = static_cast<int>(outline.size());
  if (n < 3) return out;
  std::vector<int> idx(static_cast<size_t>(n));
  // Work counter-clockwise so that an ear is a left turn.
  const bool ccw = SignedArea(outline) > 0;
  // A clockwise outline is walked backwards, 3, 2, 1, 0 for four corners, while the indices still
  // refer to the caller's order.
  for (int i = 0; i < n; ++i) idx[static_cast<size_t>(i)] = ccw ? i : n - 1 - i;
  int guard = 0;
  // Each pass drops one corner, clipped or given up, so n - 3 passes suffice and guard is a
  // backstop.
  while (idx.size() > 3 && guard < 10 * n) {
    ++guard;
    bool clipped = false;
    const int m = static_cast<int>(idx.size());
    for (int i = 0; i < m; ++i) {
      const int ia = idx[static_cast<size_t>((i + m - 1) % m)], ib = idx[static_cast<size_t>(i)],
                ic = idx[static_cast<size_t>((i + 1) % m)];
      const Vec2 a = outline[static_cast<size_t>(ia)], b = outline[static_cast<size_t>(ib)],
                 c = outline[static_cast<size_t>(ic)];
      // Skips reflex and collinear corners, which cannot be ears.
      if (Cross(a, b, c) <= 0) continue;
      bool empty = true;
      for (int j : idx) {
        if (j == ia || j == ib || j == ic) continue;
        if (InTriangle(outline[static_cast<size_t>(j)], a, b, c)) {
          empty = false;
          break;
        }
      }
      if (!empty) continue;
      out.insert(out.end(), {ia, ib, ic});
      idx.erase(idx.begin() + i);
      clipped = true;
      // The erase has made m and the neighbours stale, so the search restarts.
      break;
    }
    // A degenerate outline (a collinear run) can leave no clean ear: give up one corner and go on.
    if (!clipped) idx.erase(idx.begin());
  }
  if (idx.size() == 3) out.insert(out.end(), {idx[0], idx[1], idx[2]});
  return out;
}

int MeshArt::AddVertex(Vec2 p, Rgba c, Vec2 normal) {
  vertices_.push_back({p.x, p.y, 0});
  // kSide is a marker, not a direction: it becomes a normal along -z, towards the camera.
  normals_.push_back(normal == kSide ? Vec3{0, 0, -1} : Vec3{normal.x, normal.y, 0});
  colors_.push_back(c);
  return static_cast<int>(vertices_.size()) - 1;
}

MeshArt& MeshArt::Polygon(std::span<const Vec2> outline, Rgba color, Vec2 normal) {
  std::vector<Rgba> colors(outline.size(), color);
  return Polygon(outline, colors, normal);
}

// When colours run short the last one repeats, so at least one is needed for a non-empty outline.
MeshArt& MeshArt::Polygon(std::span<const Vec2> outline, std::span<const Rgba> colors, Vec2 normal) {
  const int base = static_cast<int>(vertices_.size());
  for (size_t i = 0; i < outline.size(); ++i) AddVertex(outline[i], colors[i < colors.size() ? i : colors.size() - 1], normal);
  for (int t : Triangulate(outline)) triangles_.push_back(base + t);
  return *this;
}

MeshArt& MeshArt::Quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Rgba ca, Rgba cb, Rgba cc, Rgba cd, Vec2 normal) {
  const Vec2 pts[4] = {a, b, c, d};
  const Rgba cols[4] = {ca, cb, cc, cd};
  return Polygon(pts, cols, normal);
}

MeshArt& MeshArt::Rect(Vec2 lo, Vec2 hi, Rgba color, Vec2 normal) { return Gradient(lo, hi, color, color, normal); }

MeshArt& MeshArt::Gradient(Vec2 lo, Vec2 hi, Rgba top, Rgba bottom, Vec2 normal) {
  // Counter-clockwise from the lower left, hence bottom, bottom, top, top.
  return Quad(lo, {hi.x, lo.y}, hi, {lo.x, hi.y}, bottom, bottom, top, top, normal);
}

MeshArt& MeshArt::Ellipse(Vec2 center, Vec2 r, int segments, Rgba inner, Rgba outer, Vec2 normal) {
  const int c = AddVertex(center, inner, normal);
  const int first = static_cast<int>(vertices_.size());
  for (int i = 0; i < segments; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(segments);
    AddVertex({center.x + r.x * std::cos(a), center.y + r.y * std::sin(a)}, outer, normal);
  }
  // The modulo closes the fan: with 4 segments the last triangle joins rim points 3 and 0.
  for (int i = 0; i < segments; ++i) triangles_.insert(triangles_.end(), {c, first + i, first + (i + 1) % segments});
  return *this;
}

MeshArt& MeshArt::Line(Vec2 a, Vec2 b, float width, Rgba color, Vec2 normal) {
  const Vec2 d = (b - a).Normalized();
  // Half the width to each side: (0,0) to (2,0) at width 0.2 spans y -0.1 to 0.1, with ends cut
  // flush.
  const Vec2 side{-d.y * width * 0.5f, d.x * width * 0.5f};
  return Quad(a - side, b - side, b + side, a + side, color, color, color, color, normal);
}

std::shared_ptr<Mesh> MeshArt::Build() const {
  auto mesh = std::make_shared<Mesh>();
  mesh->vertices = vertices_;
  mesh->normals = normals_;
  mesh->colors = colors_;
  mesh->triangles = triangles_;
  return mesh;
}

}  // namespace sledrun
