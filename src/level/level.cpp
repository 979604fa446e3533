// Emptying and removing a level.
#include "level/level.h"

#include "level/finish_trigger.h"
#include "platform/engine/scene.h"
#include "player/launch_pad.h"

namespace sledrun {
namespace {

void DestroyChildren(Scene& scene, const Ref<Object>& container) {
  if (!container) return;
  for (Object* child : container->children()) scene.Destroy(child);
}

}  // namespace

void Level::Clear() {
  Scene& s = scene();
  if (launchPad) s.Destroy(&launchPad->gameObject());
  DestroyChildren(s, coinsContainer);
  DestroyChildren(s, stonesContainer);
  DestroyChildren(s, cloudsContainer);
  if (finishTrigger) finishTrigger->Reset();
}

void Level::Destroy() { scene().Destroy(&gameObject()); }

}  // namespace sledrun
