// Keeping the physics world and the scene in step: bodies follow their objects in, poses come back
// out, and contact events reach the components once the world has finished stepping.
#include "platform/engine/physics_system.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/collider.h"
#include "platform/engine/contact.h"
#include "platform/engine/hinge_joint.h"
#include "platform/engine/physics_material.h"
#include "platform/engine/rigidbody.h"

namespace sledrun {
namespace {

constexpr float kRadToDeg = 57.29577951308232f;

bool Same(const Affine& a, const Affine& b) {
  return a.m00 == b.m00 && a.m01 == b.m01 && a.m10 == b.m10 && a.m11 == b.m11 && a.tx == b.tx && a.ty == b.ty;
}

// Body-space maps are recomputed from moving matrices, which rounding shakes a little every step.
bool Near(const Affine& a, const Affine& b) {
  constexpr float eps = 1e-4f;
  return std::fabs(a.m00 - b.m00) < eps && std::fabs(a.m01 - b.m01) < eps && std::fabs(a.m10 - b.m10) < eps &&
         std::fabs(a.m11 - b.m11) < eps && std::fabs(a.tx - b.tx) < eps && std::fabs(a.ty - b.ty) < eps;
}

float RotationOf(const Affine& w) { return std::atan2(w.m10, w.m00) * kRadToDeg; }

// The map from an object's local space into the frame of the body on bodyObject: the body object's
// own scale, then the local placements down the hierarchy. Built from local values rather than by
// undoing world matrices, whose translations lose precision far from the origin and would look like a
// change every step.
Affine ToBody(const Object& bodyObject, const Object& object) {
  const Affine& w = bodyObject.WorldMatrix();
  const float r = -RotationOf(w) * 0.017453292519943295f;
  const float c = std::cos(r), s = std::sin(r);
  Affine scale;
  scale.m00 = c * w.m00 - s * w.m10;
  scale.m01 = c * w.m01 - s * w.m11;
  scale.m10 = s * w.m00 + c * w.m10;
  scale.m11 = s * w.m01 + c * w.m11;
  Affine chain;
  for (const Object* o = &object; o != &bodyObject; o = o->parent()) {
    if (!o) {
      // Not below the body's object (a hinge on a loose object): go through world space after all.
      const Affine rigid = Affine::FromTRS({w.tx, w.ty, 0}, RotationOf(w), {1, 1, 1});
      Affine m = rigid.Inverse() * object.WorldMatrix();
      m.sz = 1;
      m.tz = 0;
      return m;
    }
    Affine local = Affine::FromTRS(o->localPosition(), o->localRotation(), o->localScale());
    local.sz = 1;
    local.tz = 0;
    chain = local * chain;
  }
  return scale * chain;
}

// The same angle as target, as close as possible to near (so that the body keeps its turn count).
float Unwrapped(float target, float near) {
  float d = std::fmod(target - near, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return near + d;
}

int Depth(const Object& o) {
  int d = 0;
  for (const Object* p = o.parent(); p; p = p->parent()) ++d;
  return d;
}

}  // namespace

PhysicsSystem::PhysicsSystem(Scene& scene, std::unique_ptr<PhysicsWorld> world)
    : scene_(scene), world_(std::move(world)) {
  scene_.services().physics = world_.get();
  scene_.SetPhysicsStepper(this);
  // Components made before the world arrived join it now.
  std::vector<Object*> stack(scene_.roots().begin(), scene_.roots().end());
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    for (const auto& c : o->components()) {
      if (auto* rb = dynamic_cast<Rigidbody*>(c.get())) Add(rb);
      if (auto* col = dynamic_cast<Collider*>(c.get())) Add(col);
      if (auto* j = dynamic_cast<HingeJoint*>(c.get())) Add(j);
    }
    for (Object* child : o->children()) stack.push_back(child);
  }
}

PhysicsSystem::~PhysicsSystem() {
  // The components outlive the world here; they keep their settings and forget their handles.
  for (Rigidbody* rb : bodies_) {
    rb->system_ = nullptr;
    rb->body_ = BodyId::None;
  }
  for (Collider* c : colliders_) {
    c->system_ = nullptr;
    c->id_ = ColliderId::None;
    c->body_ = c->ownBody_ = BodyId::None;
    c->attached_ = nullptr;
    c->inSimulation_ = false;
  }
  for (HingeJoint* j : joints_) {
    j->system_ = nullptr;
    j->joint_ = JointId::None;
  }
  if (scene_.services().physics == world_.get()) scene_.services().physics = nullptr;
  scene_.SetPhysicsStepper(nullptr);
}

PhysicsSystem* PhysicsSystem::Of(Scene& scene) {
  PhysicsStepper* stepper = scene.physicsStepper();
  return stepper ? stepper->system() : nullptr;
}

Collider* PhysicsSystem::ColliderOf(ColliderId id) const {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : it->second;
}

// Registration.

void PhysicsSystem::Add(Rigidbody* rb) {
  if (rb->system_ == this) return;
  rb->system_ = this;
  rb->gameObject().physicsWatch_ |= Object::kWatchBody;
  bodies_.push_back(rb);
  ++bodiesChanged_;
  scene_.NotePhysicsChange();
}

void PhysicsSystem::Add(Collider* c) {
  if (c->system_ == this) return;
  c->system_ = this;
  c->gameObject().physicsWatch_ |= Object::kWatchCollider;
  c->shapeChanged_ = true;
  colliders_.push_back(c);
  collidersChanged_ = true;
  scene_.NotePhysicsChange();
}

void PhysicsSystem::Add(HingeJoint* j) {
  if (j->system_ == this) return;
  j->system_ = this;
  joints_.push_back(j);
  scene_.NotePhysicsChange();
}

void PhysicsSystem::Remove(Rigidbody* rb) {
  if (rb->system_ != this) return;
  scene_.NotePhysicsChange();
  std::erase(bodies_, rb);
  // The colliders on it go with the body; they find their new place at the next sync.
  for (Collider* c : colliders_)
    if (c->attached_ == rb || (rb->body_ != BodyId::None && c->body_ == rb->body_)) {
      Retire(c);
      c->id_ = ColliderId::None;
      c->body_ = BodyId::None;
      c->attached_ = nullptr;
    }
  world_->DestroyBody(rb->body_);
  rb->body_ = BodyId::None;
  rb->system_ = nullptr;
  ++bodiesChanged_;
}

void PhysicsSystem::Remove(Collider* c) {
  if (c->system_ != this) return;
  scene_.NotePhysicsChange();
  // A component on its way out is told nothing more: its events are dropped.
  std::erase_if(retired_, [&](const auto& r) {
    if (r.second != c) return false;
    byId_.erase(r.first);
    return true;
  });
  byId_.erase(c->id_);
  world_->DestroyCollider(c->id_);
  world_->DestroyBody(c->ownBody_);
  c->id_ = ColliderId::None;
  c->body_ = c->ownBody_ = BodyId::None;
  c->inSimulation_ = false;
  std::erase(colliders_, c);
  c->system_ = nullptr;
}

void PhysicsSystem::Remove(HingeJoint* j) {
  if (j->system_ != this) return;
  scene_.NotePhysicsChange();
  world_->DestroyJoint(j->joint_);
  j->joint_ = JointId::None;
  std::erase(joints_, j);
  j->system_ = nullptr;
}

void PhysicsSystem::Leave(Collider* c) {
  if (c->system_ != this) return;
  collidersChanged_ = true;
  scene_.NotePhysicsChange();
  Retire(c);
  world_->DestroyCollider(c->id_);
  world_->DestroyBody(c->ownBody_);
  c->id_ = ColliderId::None;
  c->body_ = c->ownBody_ = BodyId::None;
  c->inSimulation_ = false;
}

void PhysicsSystem::Leave(Rigidbody* rb) {
  if (rb->system_ != this || !world_->IsValid(rb->body_)) return;
  scene_.NotePhysicsChange();
  rb->applied_.enabled = false;
  world_->Configure(rb->body_, rb->applied_);
}

void PhysicsSystem::Leave(HingeJoint* j) {
  if (j->system_ != this) return;
  world_->DestroyJoint(j->joint_);
  j->joint_ = JointId::None;
}

// Its handle stays readable until the events its leaving caused have been delivered.
void PhysicsSystem::Retire(Collider* c) {
  if (c->id_ != ColliderId::None) retired_.emplace_back(c->id_, c);
}

// Sync.

void PhysicsSystem::Sync() {
  // Nothing a body or collider is built from changed since the last sync: they are all current. When
  // only bodies were carried along by the poses written back (a ragdoll waiting inside the rider),
  // the bodies follow and their colliders ride on them. The few joints always look, as their fields
  // are plain.
  const uint64_t sceneChanges = scene_.physicsChanges();
  const uint64_t settingChanges = WatchedChanges();
  const uint64_t carried = scene_.bodiesCarried();
  if (collidersChanged_ || sceneChanges != syncedScene_ || settingChanges != syncedSettings_) {
    syncedScene_ = sceneChanges;
    syncedSettings_ = settingChanges;
    syncedCarried_ = carried;
    collidersChanged_ = false;
    for (size_t i = 0; i < bodies_.size(); ++i) SyncBody(bodies_[i]);
    for (size_t i = 0; i < colliders_.size(); ++i)
      if (!ColliderCurrent(colliders_[i])) SyncCollider(colliders_[i]);
  } else if (carried != syncedCarried_) {
    syncedCarried_ = carried;
    for (size_t i = 0; i < bodies_.size(); ++i) SyncBody(bodies_[i]);
  }
  for (size_t i = 0; i < joints_.size(); ++i) SyncJoint(joints_[i]);
}

void PhysicsSystem::SyncBody(Rigidbody* rb) {
  if (rb->system_ != this) return;
  Object& o = rb->gameObject();
  BodySettings s;
  s.type = rb->bodyType;
  s.enabled = rb->simulated && rb->IsActiveAndEnabled();
  s.fixedRotation = rb->freezeRotation;
  s.linearDamping = rb->linearDamping;
  s.angularDamping = rb->angularDamping;
  s.gravityScale = rb->gravityScale;
  s.mass = rb->mass;
  s.hasCenterOfMass = rb->hasCenterOfMass_;
  s.centerOfMass = rb->centerOfMass_;

  const Affine& w = o.WorldMatrix();
  // Handles are only ever dropped through this class, so a set handle is a live one.
  if (rb->body_ == BodyId::None) {
    BodyDef def;
    def.settings = s;
    def.pose = {{w.tx, w.ty}, RotationOf(w)};
    def.velocity = rb->velocity_;
    def.angularVelocity = rb->angularVelocity_;
    rb->body_ = world_->CreateBody(def);
    rb->applied_ = s;
    rb->syncedMatrix_ = w;
    rb->previousPose_ = rb->currentPose_ = def.pose;
    return;
  }
  if (!(s == rb->applied_)) {
    world_->Configure(rb->body_, s);
    rb->applied_ = s;
  }
  if (!Same(w, rb->syncedMatrix_)) {
    // The game moved the object: the body jumps there, keeping its velocity and its turn count.
    const BodyPose old = world_->GetPose(rb->body_);
    const BodyPose pose{{w.tx, w.ty}, Unwrapped(RotationOf(w), old.rotation)};
    world_->SetPose(rb->body_, pose);
    rb->syncedMatrix_ = w;
    rb->previousPose_ = rb->currentPose_ = pose;
  }
}

void PhysicsSystem::PrepareBody(Rigidbody* rb) {
  if (collidersChanged_)
    Sync();
  else
    SyncBody(rb);
}

Rigidbody* PhysicsSystem::FindAttached(const Object& o) const {
  for (const Object* p = &o; p; p = p->parent()) {
    Rigidbody* found = nullptr;
    p->ForEachComponent<Rigidbody>([&](Rigidbody* rb) {
      if (!found && rb->system_ == this) found = rb;
    });
    if (found) return found;
  }
  return nullptr;
}

bool PhysicsSystem::ColliderCurrent(Collider* c) {
  if (!c->IsActiveAndEnabled() || c->id_ == ColliderId::None) return false;
  const Object& o = c->gameObject();
  if (c->bodiesSeen_ != bodiesChanged_ || c->hierarchySeen_ != o.hierarchyStamp()) return false;
  o.WorldMatrix();
  if (o.worldStamp() != c->placedStamp_) return false;
  if (Rigidbody* rb = c->attached_) {
    SyncBody(rb);
    const Object& bodyObject = rb->gameObject();
    bodyObject.WorldMatrix();
    if (c->ownBody_ != BodyId::None || c->body_ != rb->body_ || bodyObject.worldStamp() != c->bodyObjectStamp_)
      return false;
  } else if (c->ownBody_ == BodyId::None || c->body_ != c->ownBody_ || o.worldStamp() != c->bodyObjectStamp_) {
    return false;
  }
  if (c->TakeShapeChange()) c->shapeChanged_ = true;
  return !c->shapeChanged_ && c->isTrigger == c->builtTrigger_ && c->offset == c->builtOffset_ &&
         c->density == c->builtDensity_ && std::clamp<int>(o.layer, 0, kLayerCount - 1) == c->builtLayer_;
}

void PhysicsSystem::SyncCollider(Collider* c) {
  Object& o = c->gameObject();
  if (!c->IsActiveAndEnabled()) {
    if (c->id_ != ColliderId::None || c->ownBody_ != BodyId::None) Leave(c);
    return;
  }

  if (c->bodiesSeen_ != bodiesChanged_ || c->hierarchySeen_ != o.hierarchyStamp()) {
    c->attached_ = FindAttached(o);
    c->hierarchySeen_ = o.hierarchyStamp();
    c->bodiesSeen_ = bodiesChanged_;
  }
  Rigidbody* rb = c->attached_;

  // Which body it belongs on, and where that body's frame is.
  BodyId target = BodyId::None;
  const Affine& w = o.WorldMatrix();
  const Affine* bodyMatrix = &w;
  const Object* bodyObject = &o;
  if (rb) {
    SyncBody(rb);
    target = rb->body_;
    bodyObject = &rb->gameObject();
    bodyMatrix = &bodyObject->WorldMatrix();
    if (c->ownBody_ != BodyId::None) {
      Retire(c);
      world_->DestroyBody(c->ownBody_);  // takes the collider with it
      c->ownBody_ = BodyId::None;
      c->id_ = ColliderId::None;
    }
  } else {
    if (c->ownBody_ == BodyId::None) {
      BodyDef def;
      def.settings.type = BodyType::Static;
      def.pose = {{w.tx, w.ty}, RotationOf(w)};
      c->ownBody_ = world_->CreateBody(def);
      c->id_ = ColliderId::None;
      c->bodyObjectMatrix_ = w;
      c->bodyObjectStamp_ = o.worldStamp();
    }
    target = c->ownBody_;
  }

  bool rebuild = c->id_ == ColliderId::None || c->body_ != target;
  if (c->TakeShapeChange()) c->shapeChanged_ = true;
  rebuild = rebuild || c->shapeChanged_ || c->isTrigger != c->builtTrigger_ || !(c->offset == c->builtOffset_) ||
            c->density != c->builtDensity_;

  // A matrix worked out again may still be the same one; only then are they compared.
  auto moved = [](const Object& at, const Affine& m, const Affine& seen, uint64_t& seenStamp) {
    if (at.worldStamp() == seenStamp) return false;
    if (!Same(m, seen)) return true;
    seenStamp = at.worldStamp();
    return false;
  };
  Affine toBody = c->toBody_;
  if (rebuild || moved(o, w, c->placedMatrix_, c->placedStamp_) ||
      moved(*bodyObject, *bodyMatrix, c->bodyObjectMatrix_, c->bodyObjectStamp_)) {
    toBody = ToBody(rb ? rb->gameObject() : o, o);
    if (!rebuild && !Near(toBody, c->toBody_)) rebuild = true;
    if (!rb && !Same(*bodyMatrix, c->bodyObjectMatrix_)) {
      // A static collider that was moved: its own body follows, the shape stays as it was.
      const BodyPose old = world_->GetPose(c->ownBody_);
      world_->SetPose(c->ownBody_, {{w.tx, w.ty}, Unwrapped(RotationOf(w), old.rotation)});
    }
    c->placedMatrix_ = w;
    c->bodyObjectMatrix_ = *bodyMatrix;
    c->placedStamp_ = o.worldStamp();
    c->bodyObjectStamp_ = bodyObject->worldStamp();
  }

  const int layer = std::clamp<int>(o.layer, 0, kLayerCount - 1);
  if (!rebuild) {
    if (layer != c->builtLayer_) {
      world_->SetColliderLayer(c->id_, layer);
      c->builtLayer_ = layer;
    }
    return;
  }

  if (c->id_ != ColliderId::None) {
    Retire(c);
    world_->DestroyCollider(c->id_);
  }
  if (!c->inSimulation_) {
    c->friction_ = c->sharedMaterial ? c->sharedMaterial->friction : PhysicsMaterial{}.friction;
    c->bounciness_ = c->sharedMaterial ? c->sharedMaterial->bounciness : PhysicsMaterial{}.bounciness;
    c->inSimulation_ = true;
  }
  ColliderDef def;
  c->BuildShapes(toBody, def.shapes);
  def.isTrigger = c->isTrigger;
  def.friction = c->friction_;
  def.bounciness = c->bounciness_;
  def.density = c->density;
  def.layer = layer;
  c->id_ = world_->CreateCollider(target, def);
  byId_[c->id_] = c;
  c->body_ = target;
  c->toBody_ = toBody;
  c->builtTrigger_ = c->isTrigger;
  c->builtOffset_ = c->offset;
  c->builtDensity_ = c->density;
  c->builtLayer_ = layer;
  c->shapeChanged_ = false;
  if (rb && rb->bodyType == BodyType::Dynamic) world_->SetAwake(target, true);
}

void PhysicsSystem::SyncJoint(HingeJoint* j) {
  if (j->system_ != this) return;
  Rigidbody* own = FindAttached(j->gameObject());
  Rigidbody* other = j->connectedBody.get();
  if (other && other->system_ != this) other = nullptr;
  if (own) SyncBody(own);
  if (other) SyncBody(other);
  // A joint whose connected body was destroyed lets go rather than pin itself to the world.
  const bool lostConnected = !j->connectedBody && j->built_.connectedBody != BodyId::None;
  const bool ready = j->IsActiveAndEnabled() && own && world_->IsValid(own->body_) && own != other &&
                     !lostConnected && (!j->connectedBody || (other && world_->IsValid(other->body_)));
  if (!ready) {
    Leave(j);
    return;
  }

  const Affine& jointMatrix = j->gameObject().WorldMatrix();
  const BodyId connectedId = other ? other->body_ : BodyId::None;
  const bool formed = world_->IsValid(j->joint_);
  const bool newBodies = !j->hasReference_ || j->built_.body != own->body_ || j->built_.connectedBody != connectedId;
  if (j->autoConfigureConnectedAnchor && (!formed || newBodies || !(j->anchor == j->built_.anchor))) {
    const Vec3 worldAnchor = jointMatrix.Apply({j->anchor.x, j->anchor.y, 0});
    const Vec3 local = other ? other->gameObject().WorldMatrix().Inverse().Apply(worldAnchor) : worldAnchor;
    j->connectedAnchor = {local.x, local.y};
  }

  HingeDef wanted;
  wanted.body = own->body_;
  wanted.connectedBody = connectedId;
  wanted.anchor = j->anchor;
  wanted.connectedAnchor = j->connectedAnchor;
  wanted.useLimits = j->useLimits;
  wanted.lowerAngle = j->lowerAngle;
  wanted.upperAngle = j->upperAngle;
  wanted.useMotor = j->useMotor;
  wanted.motorSpeed = j->motorSpeed;
  wanted.maxMotorTorque = j->maxMotorTorque;
  wanted.enableCollision = j->enableCollision;
  if (formed && wanted == j->built_) return;

  // Angles count from the pose in which these two bodies were first joined.
  if (newBodies) {
    const float ownRotation = world_->GetPose(own->body_).rotation;
    const float otherRotation = other ? world_->GetPose(other->body_).rotation : 0.0f;
    j->referenceAngle_ = ownRotation - otherRotation;
    j->hasReference_ = true;
  }
  HingeDef def = wanted;
  const Vec3 a = ToBody(own->gameObject(), j->gameObject()).Apply({j->anchor.x, j->anchor.y, 0});
  def.anchor = {a.x, a.y};
  if (other) {
    const Object& m = other->gameObject();
    const Vec3 ca = ToBody(m, m).Apply({j->connectedAnchor.x, j->connectedAnchor.y, 0});
    def.connectedAnchor = {ca.x, ca.y};
  }
  def.referenceAngle = j->referenceAngle_;
  world_->DestroyJoint(j->joint_);
  j->joint_ = world_->CreateHinge(def);
  j->built_ = wanted;
  world_->SetAwake(own->body_, true);
}

// Step.

void PhysicsSystem::Step(float dt) {
  Sync();
  world_->Step(dt);
  WritePosesBack();
  Dispatch();
}

void PhysicsSystem::WritePosesBack() {
  // Parents first: placing a parent moves its children, so a child is placed after it.
  order_.clear();
  for (size_t i = 0; i < bodies_.size(); ++i)
    if (Rigidbody* rb = bodies_[i]; rb->body_ != BodyId::None) order_.emplace_back(Depth(rb->gameObject()), i, rb);
  // A stable order without the buffer std::stable_sort takes for every call.
  std::sort(order_.begin(), order_.end(), [](const auto& a, const auto& b) {
    return std::get<0>(a) != std::get<0>(b) ? std::get<0>(a) < std::get<0>(b) : std::get<1>(a) < std::get<1>(b);
  });
  for (const auto& [depth, place, rb] : order_) {
    rb->previousPose_ = rb->currentPose_;
    if (rb->bodyType == BodyType::Static || !rb->applied_.enabled) continue;
    const BodyPose pose = world_->GetPose(rb->body_);
    rb->currentPose_ = pose;
    Object& o = rb->gameObject();
    // The body is where it is put, and its colliders' places on it do not change: only a body carried
    // along below it would need the next sync.
    scene_.SetPosesWrittenTo(&o);
    o.SetPosition({pose.position.x, pose.position.y, o.position().z});
    o.SetRotation(pose.rotation);
    scene_.SetPosesWrittenTo(nullptr);
    rb->syncedMatrix_ = o.WorldMatrix();
  }
}

void PhysicsSystem::Dispatch() {
  std::vector<std::pair<ColliderId, Collider*>>& retiredBefore = retiredBefore_;
  retiredBefore.swap(retired_);
  retired_.clear();
  events_.clear();
  points_.clear();
  world_->TakeContactEvents(events_, points_);

  std::vector<Component*>& receivers = receivers_;
  auto gather = [&](Collider* c) {
    receivers.clear();
    Object& o = c->gameObject();
    for (const auto& comp : o.components()) receivers.push_back(comp.get());
    if (Rigidbody* rb = c->attached_; rb && &rb->gameObject() != &o)
      for (const auto& comp : rb->gameObject().components()) receivers.push_back(comp.get());
  };
  auto live = [](Component* comp) { return !comp->gameObject().IsDestroying() && comp->IsActiveAndEnabled(); };

  for (const ContactEvent& e : events_) {
    Collider* ca = ColliderOf(e.a);
    Collider* cb = ColliderOf(e.b);
    if (!ca || !cb) continue;
    for (int side = 0; side < 2; ++side) {
      Collider* ours = side == 0 ? ca : cb;
      Collider* theirs = side == 0 ? cb : ca;
      gather(ours);
      if (e.isTrigger) {
        for (Component* comp : receivers) {
          if (!live(comp)) continue;
          if (e.kind == ContactEvent::Kind::Begin) comp->OnTriggerEnter(*theirs);
          if (e.kind == ContactEvent::Kind::End) comp->OnTriggerExit(*theirs);
        }
        continue;
      }
      // Event normals run from a to b; each side is told the normal pointing at itself.
      const float sign = side == 0 ? -1.0f : 1.0f;
      Collision& col = collision_;
      col.contacts.clear();
      col.collider = theirs;
      col.otherCollider = ours;
      col.gameObject = &theirs->gameObject();
      col.rigidbody = theirs->attached_;
      col.otherRigidbody = ours->attached_;
      col.relativeVelocity = e.relativeVelocity * -sign;
      if (e.kind != ContactEvent::Kind::End)
        for (uint32_t i = 0; i < e.pointCount; ++i) {
          const ContactPoint& p = points_[e.firstPoint + i];
          col.contacts.push_back({p.point, p.normal * sign});
        }
      for (Component* comp : receivers) {
        if (!live(comp)) continue;
        switch (e.kind) {
          case ContactEvent::Kind::Begin:
            comp->OnCollisionEnter(col);
            break;
          case ContactEvent::Kind::Stay:
            comp->OnCollisionStay(col);
            break;
          case ContactEvent::Kind::End:
            comp->OnCollisionExit(col);
            break;
        }
      }
    }
  }
  events_.clear();
  for (const auto& [id, c] : retiredBefore) {
    auto it = byId_.find(id);
    if (it != byId_.end() && it->second == c && c->id_ != id) byId_.erase(it);
  }
  retiredBefore.clear();
}

}  // namespace sledrun
