// Rigidbody: reads and pushes go straight to the world body, which is first brought up to date.
#include "platform/engine/rigidbody.h"

#include <cmath>

#include "platform/engine/physics_system.h"
#include "platform/engine/scene.h"

namespace sledrun {

// Reads and pushes go through World(), which has the physics system refresh the body first and
// gives null when there is none. Velocities are stored before they are pushed, so they outlast a
// missing body, while forces and impulses are then dropped. Awake joins the system, OnDisable
// takes the body out of the world, and OnDestroy or the destructor ends the membership.
Rigidbody::~Rigidbody() {
  if (system_) system_->Remove(this);
}

void Rigidbody::Awake() {
  if (PhysicsSystem* s = PhysicsSystem::Of(scene())) s->Add(this);
}

void Rigidbody::OnDisable() {
  if (system_) system_->Leave(this);
}

void Rigidbody::OnDestroy() {
  if (system_) system_->Remove(this);
}

// The const_cast lets plain getters trigger this sync, so a read can change the world. body_ is
// tested only after PrepareBody, which may create the body.
PhysicsWorld* Rigidbody::World() const {
  if (!system_) return nullptr;
  system_->PrepareBody(const_cast<Rigidbody*>(this));
  return body_ != BodyId::None ? &system_->world() : nullptr;
}

void Rigidbody::SetSimulated(bool value) {
  simulated = value;
  // Called only for its sync, which applies the new setting now; the result is not needed.
  World();
}

void Rigidbody::SetBodyType(BodyType type) {
  bodyType = type;
  World();
}

Vec2 Rigidbody::position() const {
  if (PhysicsWorld* w = World()) return w->GetPose(body_).position;
  const Vec3 p = gameObject().position();
  return {p.x, p.y};
}

float Rigidbody::rotation() const {
  if (PhysicsWorld* w = World()) return w->GetPose(body_).rotation;
  return gameObject().rotation();
}

Vec2 Rigidbody::velocity() const {
  if (PhysicsWorld* w = World()) return w->GetVelocity(body_);
  return velocity_;
}

void Rigidbody::SetVelocity(Vec2 v) {
  velocity_ = v;
  if (PhysicsWorld* w = World()) w->SetVelocity(body_, v);
}

float Rigidbody::angularVelocity() const {
  if (PhysicsWorld* w = World()) return w->GetAngularVelocity(body_);
  return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (PhysicsWorld* w = World()) w->SetAngularVelocity(body_, degreesPerSecond);
}

void Rigidbody::SetCenterOfMass(Vec2 local) {
  hasCenterOfMass_ = true;
  centerOfMass_ = local;
  World();
}

void Rigidbody::ResetCenterOfMass() {
  hasCenterOfMass_ = false;
  World();
}

Vec2 Rigidbody::centerOfMass() const {
  if (PhysicsWorld* w = World()) return w->GetCenterOfMass(body_);
  return hasCenterOfMass_ ? centerOfMass_ : Vec2{};
}

Vec2 Rigidbody::worldCenterOfMass() const {
  const Vec2 c = centerOfMass();
  const Vec2 p = position();
  // Degrees to radians for cos and sin. With position (2, 3), rotation 90 and local centre (1, 0),
  // the result is (2, 4).
  const float r = rotation() * 0.017453292519943295f;
  const float cs = std::cos(r), sn = std::sin(r);
  return {p.x + cs * c.x - sn * c.y, p.y + sn * c.x + cs * c.y};
}

void Rigidbody::WakeUp() {
  if (PhysicsWorld* w = World()) w->SetAwake(body_, true);
}

void Rigidbody::Sleep() {
  if (PhysicsWorld* w = World()) w->SetAwake(body_, false);
}

bool Rigidbody::IsAwake() const {
  PhysicsWorld* w = World();
  // Without a body it reads as asleep.
  return w && w->IsAwake(body_);
}

void Rigidbody::AddForce(Vec2 force, ForceMode mode) {
  PhysicsWorld* w = World();
  if (!w) return;
  if (mode == ForceMode::Impulse)
    w->ApplyImpulseToCenter(body_, force);
  else
    w->ApplyForceToCenter(body_, force);
}

void Rigidbody::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode) {
  PhysicsWorld* w = World();
  if (!w) return;
  if (mode == ForceMode::Impulse)
    w->ApplyImpulse(body_, force, worldPoint);
  else
    w->ApplyForce(body_, force, worldPoint);
}

void Rigidbody::AddTorque(float torque, ForceMode mode) {
  PhysicsWorld* w = World();
  if (!w) return;
  if (mode == ForceMode::Impulse)
    w->ApplyAngularImpulse(body_, torque);
  else
    w->ApplyTorque(body_, torque);
}

Affine Rigidbody::InterpolatedWorldMatrix(float alpha) const {
  const Affine& w = gameObject().WorldMatrix();
  const BodyPose a = previousPose_, b = currentPose_;
  if (!system_ || (a.position == b.position && a.rotation == b.rotation)) return w;
  // The object's matrix relative to its latest pose, carried to the blended pose.
  const Affine latest = Affine::FromTRS({b.position.x, b.position.y, 0}, b.rotation, {1, 1, 1});
  const Vec2 p = a.position + (b.position - a.position) * alpha;
  // No wrapping is needed because rotation counts whole turns: 350 to 370 at alpha 0.5 gives 360,
  // where a wrapped 10 would give 180.
  const float r = a.rotation + (b.rotation - a.rotation) * alpha;
  // latest.Inverse() * w takes the latest pose out of the object's matrix, leaving its scale and
  // depth, and the blended pose goes on in its place. Alpha 1 gives w again, up to rounding.
  return Affine::FromTRS({p.x, p.y, 0}, r, {1, 1, 1}) * (latest.Inverse() * w);
}

}  // namespace sledrun
