// HingeJoint: pins the body of its object to a connected body (or to the world) at one point, free to
// turn about it, optionally within limits.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"
#include "platform/physics.h"
#include "util/vec.h"

namespace sledrun {

class PhysicsSystem;
class Rigidbody;

// The joined body is the Rigidbody on the joint's object or its nearest parent. Any field may change
// at run time; the joint follows before the next physics step.
class HingeJoint : public Component {
 public:
  ~HingeJoint() override;

  // Empty: pinned to the world. A joint whose connected body is destroyed lets go until it gets another.
  Ref<Rigidbody> connectedBody;
  Vec2 anchor;                   // in the joint object's local space
  // In the connected body's object's local space (world space without a connected body). Moving it
  // drags the joined body after it.
  Vec2 connectedAnchor;
  // When set, connectedAnchor is computed so that the two anchors meet where the bodies are, whenever
  // the joint forms or its anchor or bodies change; clear it to place the connected anchor by hand.
  bool autoConfigureConnectedAnchor = true;
  bool useLimits = false;
  // Degrees: the joined body's rotation minus the connected body's, counted from when these two bodies
  // were first joined.
  float lowerAngle = 0;
  float upperAngle = 0;
  bool useMotor = false;
  float motorSpeed = 0;  // degrees per second
  float maxMotorTorque = 10000;
  bool enableCollision = false;  // whether the joined bodies collide with each other

  float jointAngle() const;  // degrees, as the limits count; 0 while the joint is not formed
  bool IsFormed() const { return joint_ != JointId::None; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsSystem;

  PhysicsSystem* system_ = nullptr;
  JointId joint_ = JointId::None;
  HingeDef built_;  // the fields and bodies it was formed from (anchors as given, not in body space)
  bool hasReference_ = false;  // the reference angle is taken when a pair of bodies is first joined
  float referenceAngle_ = 0;
};

}  // namespace sledrun
