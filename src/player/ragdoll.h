// Ragdoll: the jointed copy of the rider figure (trunk, one arm, two legs) that a crash throws off the
// sled. It waits inactive inside the rider; on its first activation its legs start raised and drop
// back to their rest height.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace sledrun {

class HingeJoint;
class Rigidbody;

class Ragdoll : public Component {
 public:
  Ref<Rigidbody> rb_Body;
  Ref<Rigidbody> rb_Arm;
  Ref<Rigidbody> rb_LegL;
  Ref<Rigidbody> rb_LegR;
  Ref<HingeJoint> rb_Arm_Joint;
  Ref<HingeJoint> rb_LegL_Joint;
  Ref<HingeJoint> rb_LegR_Joint;
  float legsAnchorHeight = 0;  // rest height (connected anchor y) of the leg joints
  float startTime = 0;

  // How fast the raised legs come down, units per second.
  static constexpr float kLegDropSpeed = 10;
  static constexpr float kLegRaise = 0.2f;

  void OnEnable() override;
  void Update() override;

 private:
  // The creation step, on the first activation.
  void Create();
  bool created_ = false;
};

}  // namespace sledrun
