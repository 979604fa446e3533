// Parallaxer: shifts an object against the camera by a fraction that depends on its depth, so that an
// orthographic view still reads as layered: far scenery lags, near scenery follows, the foreground races.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/property_block.h"
#include "util/vec.h"

namespace sledrun {

class Scene;

class Parallaxer : public Component {
 public:
  enum class Type { FarBackground = 0, NearBackground = 1, Foreground = 2, RoadForeground = 3 };

  Type type = Type::FarBackground;
  Vec3 camOldPos{};
  PropertyBlock propertyBlock;
  Vec3 startPos{};
  Vec3 startLocalPos{};

  void Start() override;
  void LateUpdate() override;

  // Re-bases every layer of the scene on the camera's position now, so that a jump of the camera
  // (a new run) shifts nothing.
  static void Reset(Scene& scene);
  // As Reset, and every layer first goes back to where it started (a respawn mid-level).
  static void ResetPositions(Scene& scene);

 private:
  static Vec3 CameraPosition(const Scene& scene);
};

}  // namespace sledrun
