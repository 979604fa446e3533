// Bounds: an axis-aligned box in world units, the extent a renderer covers (used for culling and layout).
#pragma once

#include <algorithm>

#include "util/vec.h"

namespace sledrun {

struct Bounds {
  Vec3 center;
  Vec3 extents;  // half the size along each axis

  static Bounds FromMinMax(Vec3 lo, Vec3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2.0f; }

  // Grows the box (in place) just enough to hold p.
  void Encapsulate(Vec3 p) {
    const Vec3 lo = min(), hi = max();
    *this = FromMinMax({std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)},
                       {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)});
  }
  bool Contains(Vec3 p) const {
    const Vec3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  // Overlap in x and y only: depth never hides anything in this orthographic world.
  bool Intersects2D(const Bounds& o) const {
    return std::abs(center.x - o.center.x) <= extents.x + o.extents.x &&
           std::abs(center.y - o.center.y) <= extents.y + o.extents.y;
  }
};

}  // namespace sledrun
