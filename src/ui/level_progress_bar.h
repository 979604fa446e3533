// LevelProgressBar: the bar along the top of the game screen that fills as the rider goes from the
// launch pad to the finish line.
#pragma once

#include <memory>

#include "platform/engine/component.h"

namespace sledrun {

class Material;

class LevelProgressBar : public Component {
 public:
  std::shared_ptr<Material> mat;  // set by the scene author; "_Fade" is the progress
  float startPosX = 0;   // the launch pad's x; every build of a level sets it
  float finishPosX = 0;  // the finish line's x, from the same build

  // Counts the progress from where the rider is now.
  void Init();
  // 0 at startPosX, 1 at the finish, for a rider at x.
  float Progress(float x) const;

  void Update() override;
};

}  // namespace sledrun
