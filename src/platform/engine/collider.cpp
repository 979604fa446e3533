// Collider: joining and leaving the world; where it sits and what it is made of is the system's work.
#include "platform/engine/collider.h"

#include "platform/engine/physics_system.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/scene.h"

namespace sledrun {

Collider::~Collider() {
  if (system_) system_->Remove(this);
}

void Collider::Awake() {
  if (PhysicsSystem* s = PhysicsSystem::Of(scene())) s->Add(this);
}

void Collider::OnDisable() {
  if (system_) system_->Leave(this);
}

void Collider::OnDestroy() {
  if (system_) system_->Remove(this);
}

void Collider::SetEnabled(bool value) {
  if (enabled == value) return;
  // Leaving on either change also covers a raw enabled = false that no sync has seen yet.
  if (system_) system_->Leave(this);
  enabled = value;
}

Rigidbody* Collider::attachedRigidbody() const {
  for (const Object* o = &gameObject(); o; o = o->parent())
    if (Rigidbody* rb = o->GetComponent<Rigidbody>()) return rb;
  return nullptr;
}

}  // namespace sledrun
