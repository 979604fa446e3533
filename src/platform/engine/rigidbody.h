// Rigidbody: puts its object (and the colliders on it and its children) into the physics world as one
// moving body, and keeps the object at the body's simulated pose.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/physics.h"
#include "util/vec.h"

namespace sledrun {

class PhysicsSystem;

enum class ForceMode { Force, Impulse };

class Rigidbody : public Component {
 public:
  ~Rigidbody() override;

  // Settings; a change takes effect before the next physics step or query.
  // Watched, so that the physics sync can tell that none of them changed.
  Watched<BodyType> bodyType = BodyType::Dynamic;
  Watched<bool> simulated = true;  // false takes the body out of the simulation, keeping its state
  Watched<float> mass = 1;         // kg, whatever the colliders' sizes; their densities only share it out
  Watched<float> gravityScale = 1;
  Watched<float> linearDamping = 0;
  Watched<float> angularDamping = 0.05f;
  Watched<bool> freezeRotation = false;

  // As the fields above, at once.
  void SetSimulated(bool value);
  void SetBodyType(BodyType type);

  // The simulated state. Game logic reads these; the object holds the same pose after each step.
  Vec2 position() const;
  float rotation() const;  // degrees, counting whole turns (not wrapped)
  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  float angularVelocity() const;  // degrees per second, counter-clockwise
  void SetAngularVelocity(float degreesPerSecond);

  // Centre of mass in body space (the object's unscaled local axes); without a setting, the colliders'.
  void SetCenterOfMass(Vec2 local);
  void ResetCenterOfMass();
  Vec2 centerOfMass() const;
  Vec2 worldCenterOfMass() const;

  void WakeUp();
  void Sleep();
  bool IsAwake() const;

  // Force: continuous, for the next step (N, or N·m for torque). Impulse: a velocity change now (N·s).
  void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode = ForceMode::Force);
  void AddTorque(float torque, ForceMode mode = ForceMode::Force);

  // Where to draw the object: its world matrix with the pose between the last two physics steps
  // (alpha 0 the previous step, 1 the latest); scale and depth are the object's own.
  Affine InterpolatedWorldMatrix(float alpha) const;
  BodyPose previousPose() const { return previousPose_; }
  BodyPose currentPose() const { return currentPose_; }

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsSystem;
  PhysicsWorld* World() const;  // the world with this body in it, brought up to date; null without one

  PhysicsSystem* system_ = nullptr;
  BodyId body_ = BodyId::None;
  BodySettings applied_;
  bool hasCenterOfMass_ = false;
  Vec2 centerOfMass_;
  Affine syncedMatrix_;  // the object's world matrix as the body last saw it; a difference is a teleport
  BodyPose previousPose_;
  BodyPose currentPose_;
  Vec2 velocity_;  // kept while there is no body
  float angularVelocity_ = 0;
};

}  // namespace sledrun
