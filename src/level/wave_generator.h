// WaveGenerator: builds one road segment (a thick ribbon with an edge collider on its top) or the
// decorative strip that runs in front of it.
#pragma once

#include <memory>
#include <vector>

#include "level/wave.h"
#include "platform/engine/component.h"
#include "util/vec.h"

namespace sledrun {

class Material;
struct PhysicsMaterial;

class WaveGenerator : public Component {
 public:
  std::shared_ptr<Material> mat_roadGradient;
  std::shared_ptr<Material> mat_roadGradientForeground;
  std::shared_ptr<PhysicsMaterial> physMat;

  // How far the ribbon reaches below its top edge.
  static constexpr float kDepth = 50.0f;

  // One segment whose left end is at center, at the scene root. Reads the current level's finishPosX,
  // which the level builder sets before the first wave; length must be at least 1.
  Wave CreateWave(Vec2 center, int length, float slope, float scale, bool isForeground);

  // A ridged line made of three Perlin samples; the road uses it with both arguments equal.
  static float RidgedNoise1D(float x1, float x2);

  // The kept samples of a segment as mesh vertices in local space (top, bottom, top, bottom …), the
  // shape CreateWave gives its mesh and collider; finishPosX is the level's finish line.
  static std::vector<Vec3> BuildVertices(Vec2 center, int length, float slope, float scale, bool isForeground,
                                         float finishPosX);
  // The strip's triangle indices for 2K vertices (consistent winding).
  static std::vector<int> BuildTriangles(size_t vertexCount);
};

}  // namespace sledrun
