// Wave: one road segment or foreground strip as the generator left it; the level keeps them in order.
#pragma once

#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/ref.h"
#include "util/vec.h"

namespace sledrun {

struct Wave {
  Ref<Object> go;            // "Wave Road": renderer, mesh and (road only) the edge collider
  Vec2 vertexL;              // world position of the first top vertex
  Vec2 vertexR;              // world position of the last top vertex
  std::vector<Vec3> verts;   // the mesh's vertices in local space: top, bottom, top, bottom …
  float length = 0;          // the requested length
};

}  // namespace sledrun
