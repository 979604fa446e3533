/*
 * Gives each scene its Globals and links it back to that scene, through which SetGameState reports
 * changes; without the link the state is still stored.
 */
#include "core/globals.h"

#include "platform/engine/event_log.h"
#include "platform/engine/scene.h"

namespace sledrun {

Globals& Globals::Of(const Scene& scene) {
  Globals& g = scene.Local<Globals>();
  g.scene_ = &scene;
  return g;
}

void Globals::SetGameState(State state) {
  gameState = state;
  if (EventLog* events = scene_ ? scene_->services().events : nullptr; events && events->enabled())
    events->Emit(EventLog::Line("state").Str("to", StateName(state)));
}

}  // namespace sledrun
