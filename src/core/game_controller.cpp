// The run-flow half of GameController: its before-first-frame step.
#include "core/game_controller.h"

#include "level/level.h"

namespace sledrun {

void GameController::Start() {
  raycastFix = 0.05f;
  currentLevel = BuildLevel();
  isSecondChance = false;
}

}  // namespace sledrun
