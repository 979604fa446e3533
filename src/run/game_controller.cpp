// The run-flow half of GameController: its before-first-frame step.
#include "run/game_controller.h"

#include "core/globals.h"
#include "level/level.h"
#include "player/launch_pad.h"

namespace sledrun {

void GameController::Start() {
  raycastFix = 0.05f;
  currentLevel = BuildLevel();
  Globals::charID = 0;
  if (LaunchPad* pad = currentLevel->launchPad.get()) {
    const Vec3 p = pad->gameObject().position();
    CreatePlayer(0, {p.x, p.y});
  }
  isSecondChance = false;
}

}  // namespace sledrun
