// Ear clipping followed by merging neighbouring pieces while they stay convex (Hertel–Mehlhorn).
#include "platform/box2d/convex_split.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace sledrun {
namespace {

// Cuts a polygon into convex counter-clockwise pieces: the outline is cleaned, turned
// counter-clockwise, clipped into triangles, and the triangles are joined again while the result
// stays convex and within the vertex limit. Clipping and joining work on indices into the one
// cleaned point array, so shared edges are found by comparing integers, not coordinates. Cross is
// positive when o, a, b turn left, and the convexity and ear tests rely on that sign, so the
// winding must be settled before they run.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Drops repeats and points on a straight line, whose zero-length or zero-angle edges would break the
// convexity tests below.
std::vector<Vec2> Clean(const std::vector<Vec2>& in, float weld) {
  std::vector<Vec2> pts;
  for (Vec2 p : in) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    if (!pts.empty() && (p - pts.back()).SqrLength() <= weld * weld) continue;
    pts.push_back(p);
  }
  while (pts.size() > 1 && (pts.front() - pts.back()).SqrLength() <= weld * weld) pts.pop_back();
  bool removed = true;
  while (removed && pts.size() >= 3) {
    removed = false;
    // After an erase the next point slides into slot i and ++i steps past it; the outer loop's
    // next pass looks at it, and at neighbours whose angle changed.
    for (size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
      const Vec2 a = pts[(i + pts.size() - 1) % pts.size()], b = pts[i], c = pts[(i + 1) % pts.size()];
      const float len = (c - a).Length();
      // The limit grows with the squared distance between the neighbours: 10 apart, it is 1e-4, so
      // b goes when it lies within 1e-5 of their line. The floor keeps the limit above zero when a
      // and c coincide.
      if (std::fabs(Cross(a, b, c)) <= 1e-6f * std::max(len * len, 1e-6f)) {
        pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(i));
        removed = true;
      }
    }
  }
  return pts;
}

bool IsConvex(const std::vector<Vec2>& p) {
  const size_t n = p.size();
  for (size_t i = 0; i < n; ++i)
    if (Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) < 0) return false;
  return true;
}

// Expects a, b, c counter-clockwise; a point on an edge counts as inside.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Needs at least three counter-clockwise points; each round removes one index, so n points give n
// - 2 triangles.
std::vector<std::vector<int>> EarClip(const std::vector<Vec2>& p) {
  std::vector<int> idx(p.size());
  for (size_t i = 0; i < p.size(); ++i) idx[i] = static_cast<int>(i);
  std::vector<std::vector<int>> tris;
  while (idx.size() > 3) {
    const size_t n = idx.size();
    size_t ear = n;
    for (size_t i = 0; i < n && ear == n; ++i) {
      const Vec2 a = p[idx[(i + n - 1) % n]], b = p[idx[i]], c = p[idx[(i + 1) % n]];
      if (Cross(a, b, c) <= 0) continue;
      bool empty = true;
      for (size_t j = 0; j < n && empty; ++j) {
        if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
        const Vec2 q = p[idx[j]];
        // An outline touching itself has two indices at one position; without this skip the twin
        // of a corner would count as inside and block the ear.
        if (q == a || q == b || q == c) continue;
        empty = !InTriangle(q, a, b, c);
      }
      if (empty) ear = i;
    }
    // A self-touching outline can leave no clean ear; cutting the most convex corner still ends.
    if (ear == n) {
      float best = -INFINITY;
      for (size_t i = 0; i < n; ++i) {
        const float c = Cross(p[idx[(i + n - 1) % n]], p[idx[i]], p[idx[(i + 1) % n]]);
        if (c > best) best = c, ear = i;
      }
    }
    tris.push_back({idx[(ear + n - 1) % n], idx[ear], idx[(ear + 1) % n]});
    idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(ear));
  }
  tris.push_back(idx);
  return tris;
}

// Joins a and b along their shared edge (u, v), u→v in a and v→u in b; empty when they share none.
std::vector<int> Join(const std::vector<int>& a, const std::vector<int>& b) {
  const size_t na = a.size(), nb = b.size();
  for (size_t i = 0; i < na; ++i) {
    const int u = a[i], v = a[(i + 1) % na];
    for (size_t j = 0; j < nb; ++j) {
      if (b[j] != v || b[(j + 1) % nb] != u) continue;
      std::vector<int> out;
      // Joining {0,1,2} and {0,2,3} over the edge 2→0 copies 0,1,2 from a, then 3 from b, giving
      // {0,1,2,3}: na + nb - 2 indices.
      for (size_t k = 0; k < na; ++k) out.push_back(a[(i + 1 + k) % na]);  // v … u
      for (size_t k = 2; k < nb; ++k) out.push_back(b[(j + k) % nb]);       // after u in b, up to v
      return out;
    }
  }
  return {};
}

}  // namespace

float SignedArea2(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Vec2 u = p[i], v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a;
}

std::vector<std::vector<Vec2>> SplitIntoConvex(const std::vector<Vec2>& polygon, int maxVertices) {
  // Keeps the fan's step below at least 1; a limit of 2 would make it 0 and the loop would never
  // advance.
  maxVertices = std::max(maxVertices, 3);
  std::vector<Vec2> p = Clean(polygon, 1e-4f);
  if (p.size() < 3 || std::fabs(SignedArea2(p)) < 1e-6f) return {};
  if (SignedArea2(p) < 0) std::reverse(p.begin(), p.end());

  std::vector<std::vector<int>> pieces;
  if (IsConvex(p)) {
    std::vector<int> all(p.size());
    for (size_t i = 0; i < p.size(); ++i) all[i] = static_cast<int>(i);
    pieces.push_back(all);
  } else {
    pieces = EarClip(p);
    auto toPoints = [&](const std::vector<int>& ids) {
      std::vector<Vec2> out;
      for (int i : ids) out.push_back(p[static_cast<size_t>(i)]);
      return out;
    };
    bool merged = true;
    while (merged) {
      merged = false;
      // Both loops stop after a merge, because the erase shifts the later pieces, and the search
      // restarts with the enlarged piece.
      for (size_t i = 0; i < pieces.size() && !merged; ++i)
        for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
          std::vector<int> joined = Join(pieces[i], pieces[j]);
          if (joined.empty() || joined.size() > static_cast<size_t>(maxVertices)) continue;
          if (!IsConvex(toPoints(joined))) continue;
          pieces[i] = std::move(joined);
          pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
        }
    }
  }

  std::vector<std::vector<Vec2>> out;
  for (const auto& ids : pieces) {
    // A convex outline longer than the limit is cut into a fan of pieces sharing its first corner.
    const size_t n = ids.size();
    const size_t step = static_cast<size_t>(maxVertices) - 2;
    // With 10 corners and a limit of 8 the step is 6: the first piece takes corners 0 to 7, the
    // second 0, 7, 8, 9. Neighbours share the spoke from corner 0, so no gap is left.
    for (size_t k = 1; k + 1 < n; k += step) {
      std::vector<Vec2> piece{p[static_cast<size_t>(ids[0])]};
      for (size_t m = k; m <= std::min(k + step, n - 1); ++m) piece.push_back(p[static_cast<size_t>(ids[m])]);
      if (piece.size() >= 3 && SignedArea2(piece) > 1e-6f) out.push_back(std::move(piece));
    }
  }
  return out;
}

}  // namespace sledrun
