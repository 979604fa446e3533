// Mesh bounds.
#include "platform/engine/mesh.h"

#include <algorithm>

namespace sledrun {

// Computes the local box by widening from the first vertex, so the origin is not drawn in, and
// empties the five arrays together so none outlives its vertices.
Bounds Mesh::bounds() const {
  if (vertices.empty()) return {};
  Vec3 lo = vertices[0], hi = vertices[0];
  for (const Vec3& v : vertices) {
    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
  }
  return Bounds::FromMinMax(lo, hi);
}

void Mesh::Clear() {
  vertices.clear();
  normals.clear();
  triangles.clear();
  colors.clear();
  uv.clear();
}

}  // namespace sledrun
