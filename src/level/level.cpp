// Emptying and removing a level.
#include "level/level.h"

#include <memory>

#include "level/finish_trigger.h"
#include "level/launch_pad.h"
#include "platform/engine/edge_collider.h"
#include "platform/engine/physics_material.h"
#include "platform/engine/scene.h"

namespace sledrun {
namespace {

constexpr float kCrashedRoadFriction = 0.2f;

// Leaves the container itself in place; an empty reference is skipped.
void DestroyChildren(Scene& scene, const Ref<Object>& container) {
  if (!container) return;
  for (Object* child : container->children()) scene.Destroy(child);
}

}  // namespace

// The waves and cliffs stay until Destroy removes the root, and coinsArray and obstacles keep
// their entries.
void Level::Clear() {
  Scene& s = scene();
  if (launchPad) s.Destroy(&launchPad->gameObject());
  DestroyChildren(s, coinsContainer);
  DestroyChildren(s, stonesContainer);
  DestroyChildren(s, cloudsContainer);
  if (finishTrigger) finishTrigger->Reset();
}

void Level::Destroy() { scene().Destroy(&gameObject()); }

void Level::SetRoadMaterial(const std::shared_ptr<PhysicsMaterial>& material) {
  for (Wave& w : waves) {
    // Each wave must already have its object: BuildLevel sizes the list with blank waves, then
    // fills them one by one.
    EdgeCollider* edge = w.go->GetComponent<EdgeCollider>();
    if (!edge) continue;
    edge->sharedMaterial = material;
    // Switching the collider off and on makes it take up the new material.
    edge->SetEnabled(false);
    edge->SetEnabled(true);
  }
}

void Level::RoughenRoad() {
  // One new material serves all the road's colliders, so the friction of the material they had
  // before is left unchanged.
  auto rough = std::make_shared<PhysicsMaterial>();
  rough->friction = kCrashedRoadFriction;
  SetRoadMaterial(rough);
}

}  // namespace sledrun
