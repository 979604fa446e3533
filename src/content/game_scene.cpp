// The scene author's layout of the start-up objects.
#include "content/game_scene.h"

#include "core/data.h"
#include "core/globals.h"
#include "core/init.h"

namespace sledrun {
namespace {

Object* BuildRoots(Scene& scene) {
  Object* globals = scene.CreateObject("Globals");
  // Registration order is waking order: Globals must fill the registry before Init loads into it.
  globals->AddComponent<Globals>();
  globals->AddComponent<Init>();

  Object* controller = scene.CreateObject("GameController");
  controller->AddComponent<Data>();
  return globals;
}

}  // namespace

void BuildGameScene(Scene& scene) { scene.Instantiate(BuildRoots); }

}  // namespace sledrun
