// The creation step of the registry. It must run before Init's, which overwrites the level number.
#include "core/globals.h"

#include "audio/forest_sound_controller.h"
#include "camera/camera_controller.h"
#include "core/data.h"
#include "run/game_controller.h"
#include "core/state.h"
#include "platform/engine/event_log.h"
#include "platform/engine/scene.h"
#include "ui/menu.h"

namespace sledrun {

void Globals::Awake() {
  events_ = scene().services().events;
  Object* controller = scene().FindIncludingInactive("GameController");
  data = controller ? controller->GetComponent<Data>() : nullptr;
  gameController = controller ? controller->GetComponent<GameController>() : nullptr;
  menu = controller ? controller->GetComponent<Menu>() : nullptr;
  Object* forest = scene().FindIncludingInactive("ForestSoundController");
  forestSoundController = forest ? forest->GetComponent<ForestSoundController>() : nullptr;
  Object* camera = scene().FindIncludingInactive("Main Camera");
  cameraController = camera ? camera->GetComponent<CameraController>() : nullptr;
  player = nullptr;
  charID = 0;
  SetGameState(State::menu);
  currentLevelNum = 0;
}

void Globals::SetGameState(int state) {
  gameState = state;
  if (events_ && events_->enabled()) events_->Emit(EventLog::Line("state").Str("to", State::Name(state)));
}

}  // namespace sledrun
