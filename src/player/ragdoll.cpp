// The ragdoll's creation (centre of mass, joints, raised legs) and the legs' drop to rest.
#include "player/ragdoll.h"

#include <cmath>

#include "platform/engine/hinge_joint.h"
#include "platform/engine/object.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/time.h"

namespace sledrun {
namespace {

// The trunk's centre of mass as the ragdoll is made; the throw at a crash sets its own.
constexpr Vec2 kTrunkCentreOfMass{0, 0.7f};

HingeJoint* JointOf(const Ref<Rigidbody>& rb) { return rb ? rb->gameObject().GetComponent<HingeJoint>() : nullptr; }

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace

void Ragdoll::OnEnable() {
  if (!created_) Create();
}

void Ragdoll::Create() {
  created_ = true;
  if (Rigidbody* trunk = rb_Body.get()) trunk->SetCenterOfMass(kTrunkCentreOfMass);
  rb_Arm_Joint = JointOf(rb_Arm);
  rb_LegL_Joint = JointOf(rb_LegL);
  rb_LegR_Joint = JointOf(rb_LegR);
  if (HingeJoint* left = rb_LegL_Joint.get()) legsAnchorHeight = left->connectedAnchor.y;
  for (HingeJoint* leg : {rb_LegL_Joint.get(), rb_LegR_Joint.get()}) {
    if (!leg) continue;
    leg->autoConfigureConnectedAnchor = false;
    leg->connectedAnchor.y += kLegRaise;
  }
  startTime = static_cast<float>(time().time);
}

void Ragdoll::Update() {
  const float step = kLegDropSpeed * time().deltaTime;
  for (HingeJoint* leg : {rb_LegL_Joint.get(), rb_LegR_Joint.get()}) {
    if (!leg) continue;
    // Straight down to the rest height: x stays, so the step is all in y.
    leg->connectedAnchor.y = MoveTowards(leg->connectedAnchor.y, legsAnchorHeight, step);
  }
}

}  // namespace sledrun
