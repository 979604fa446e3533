// PhysicsSystem: keeps a physics world in step with a scene. It places the bodies, colliders and
// joints of the scene's components in the world, steps it, writes the simulated poses back to the
// objects and hands the queued contact and trigger events to the components after each step.
#pragma once

#include <memory>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/contact.h"
#include "platform/engine/scene.h"
#include "platform/physics.h"

namespace sledrun {

class Collider;
class HingeJoint;
class Rigidbody;

class PhysicsSystem final : public PhysicsStepper {
 public:
  // Serves scene from now on: sets its physics service and stepper, and takes in the components it
  // already has. On destruction it lets go of the scene (components keep their settings); it must go
  // before the scene does.
  PhysicsSystem(Scene& scene, std::unique_ptr<PhysicsWorld> world);
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  // The system serving scene, or null.
  static PhysicsSystem* Of(Scene& scene);
  PhysicsSystem* system() override { return this; }

  PhysicsWorld& world() { return *world_; }
  Scene& scene() { return scene_; }

  // One fixed step: sync, step the world, write poses back, dispatch events.
  void Step(float dt) override;
  // Brings the world up to date with the scene: new, moved, rescaled, switched or relayered
  // components. Step and every query call it.
  void Sync();

  // The component a world handle belongs to, or null once it is gone.
  Collider* ColliderOf(ColliderId id) const;

  // For the components: they join in Awake and leave in OnDestroy (or their destructor).
  void Add(Rigidbody* rb);
  void Add(Collider* c);
  void Add(HingeJoint* j);
  void Remove(Rigidbody* rb);
  void Remove(Collider* c);
  void Remove(HingeJoint* j);
  // Brings one body up to date (created, configured, teleported) so that it can be read or pushed.
  void SyncBody(Rigidbody* rb);
  // As SyncBody, and first the whole world when colliders came or went since the last sync, so that
  // a body pushed in the frame it was made already has its colliders' mass and inertia.
  void PrepareBody(Rigidbody* rb);
  // Forms, re-forms or drops one joint to match its fields.
  void SyncJoint(HingeJoint* j);
  // A collider or body switched off: it leaves the world now, and its contacts end.
  void Leave(Collider* c);
  void Leave(Rigidbody* rb);
  void Leave(HingeJoint* j);

 private:
  void SyncCollider(Collider* c);
  // Whether the collider is in the world exactly as its component and object say, as it mostly is: the
  // question SyncCollider would answer at length.
  bool ColliderCurrent(Collider* c);
  void Retire(Collider* c);
  void WritePosesBack();
  void Dispatch();
  Rigidbody* FindAttached(const Object& o) const;

  Scene& scene_;
  std::unique_ptr<PhysicsWorld> world_;
  std::vector<Rigidbody*> bodies_;
  std::vector<Collider*> colliders_;
  std::vector<HingeJoint*> joints_;
  std::unordered_map<ColliderId, Collider*> byId_;
  std::vector<std::pair<ColliderId, Collider*>> retired_;  // left the world; events still to deliver
  std::vector<ContactEvent> events_;
  std::vector<ContactPoint> points_;
  // Scratch of every step, kept with its room: bodies by depth (and their place among the bodies, so
  // that equal depths keep their order), the events' receivers, and the collision they are told of.
  std::vector<std::tuple<int, size_t, Rigidbody*>> order_;
  std::vector<std::pair<ColliderId, Collider*>> retiredBefore_;
  std::vector<Component*> receivers_;
  Collision collision_;
  uint64_t bodiesChanged_ = 1;
  // The scene's physics changes and the watched settings' changes at the last full sync.
  uint64_t syncedScene_ = ~uint64_t{0};
  uint64_t syncedSettings_ = ~uint64_t{0};
  uint64_t syncedCarried_ = ~uint64_t{0};
  bool collidersChanged_ = false;  // bumps when a Rigidbody joins or leaves, so colliders re-find theirs
};

}  // namespace sledrun
