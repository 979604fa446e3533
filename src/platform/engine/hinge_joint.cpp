// HingeJoint: joins and leaves the world; the system forms and re-forms the joint from its fields.
#include "platform/engine/hinge_joint.h"

#include "platform/engine/physics_system.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/scene.h"

namespace sledrun {

HingeJoint::~HingeJoint() {
  if (system_) system_->Remove(this);
}

void HingeJoint::Awake() {
  if (PhysicsSystem* s = PhysicsSystem::Of(scene())) s->Add(this);
}

// Forming at once lets a component that switches the joint on read the configured anchor right away.
void HingeJoint::OnEnable() {
  if (system_) system_->SyncJoint(this);
}

void HingeJoint::OnDisable() {
  if (system_) system_->Leave(this);
}

void HingeJoint::OnDestroy() {
  if (system_) system_->Remove(this);
}

float HingeJoint::jointAngle() const {
  if (!system_) return 0;
  return system_->world().GetHingeAngle(joint_);
}

}  // namespace sledrun
