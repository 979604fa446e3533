// Mesh: triangles in an object's local space, shared between renderers through std::shared_ptr<Mesh>.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/bounds.h"
#include "util/vec.h"

namespace sledrun {

class Mesh {
 public:
  std::vector<Vec3> vertices;
  std::vector<Vec3> normals;  // optional; one per vertex when present (materials read them)
  std::vector<int> triangles;  // three vertex indices per triangle
  std::vector<Rgba> colors;    // optional; one per vertex, multiplies the material's colour
  std::vector<Vec2> uv;        // optional; one per vertex, (0,0) = top-left of the texture

  // The local box around every vertex (empty, at the origin, for a mesh without vertices).
  Bounds bounds() const;
  void Clear();
};

}  // namespace sledrun
