// Scene: owns every object, runs the frame in its fixed order and hands components their services.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/sequence_runner.h"
#include "platform/engine/services.h"
#include "platform/engine/time.h"
#include "util/random.h"

namespace sledrun {

// A template builds an object tree with its authored values and returns the root. Copying a template
// is calling it; the scene wakes the new components once the whole tree exists.
using Template = std::function<Object*(Scene&)>;

// Steps the physics world and delivers its contact and trigger events; supplied by the physics floor.
class PhysicsSystem;
class PhysicsStepper {
 public:
  virtual ~PhysicsStepper() = default;
  virtual void Step(float dt) = 0;
  // The engine's own physics system when it is this stepper; ray casts ask for it every frame.
  virtual PhysicsSystem* system() { return nullptr; }
};

class Scene {
 public:
  explicit Scene(Services services = {});
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Services& services() { return services_; }
  const Services& services() const { return services_; }
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  SequenceRunner& sequences() { return sequences_; }
  // The scene's one generator: every game draw goes through it, and the level build re-seeds it with
  // the level number, so a level's draws never depend on another scene's.
  Random& random() { return random_; }
  // Per-scene state of one kind, made on first use and kept until the scene goes: the registries that
  // must be found quickly live here, so that two scenes side by side never share one.
  template <class T>
  T& Local() const;
  void SetPhysicsStepper(PhysicsStepper* stepper) { physics_ = stepper; }
  PhysicsStepper* physicsStepper() const { return physics_; }

  // A new empty object, at the root or under parent (at the parent's origin).
  Object* CreateObject(std::string name, Object* parent = nullptr);
  // Copies a template; the copy keeps the placement the template gave it, under parent when given
  // (keeping its world placement, as when an object is moved under another).
  Object* Instantiate(const Template& t, Object* parent = nullptr);
  Object* Instantiate(const Template& t, Vec3 position, float rotation = 0, Object* parent = nullptr);
  // Takes effect at the end of the frame; until then the object keeps working but is marked.
  void Destroy(Object* object);

  // The first active object with this name, searching roots in creation order, depth first.
  Object* Find(std::string_view name) const;
  // As Find, but also among inactive objects.
  Object* FindIncludingInactive(std::string_view name) const;
  const std::vector<Object*>& roots() const { return roots_; }
  template <class T>
  T* FindComponent() const;

  // One frame of unscaledDelta real seconds: starts, physics steps, updates, sequences, late updates,
  // destroys. Rendering is the caller's, after this returns.
  void Frame(float unscaledDelta);
  // Frees everything destroyed so far; Frame calls it at its end.
  void FlushDestroyed();

  // A number never handed out before in this scene: objects stamp their changes with it, so that a
  // stamp seen once tells a reader that nothing changed since, whichever object it came from.
  uint64_t NextStamp() { return ++stamps_; }

  // Moves with every change in the scene that can leave the physics world behind it: a collider's or
  // body's object moved (or one above it), a parent or activity changed, a physics component joined
  // or left. Together with WatchedChanges() it tells the physics sync that it has nothing to do.
  uint64_t physicsChanges() const { return physicsChanges_; }
  void NotePhysicsChange() { ++physicsChanges_; }
  // While the physics writes the simulated poses back to bodyObject, moving it (and the colliders
  // riding on its body) is no news; a body carried along below it only needs the bodies followed.
  void SetPosesWrittenTo(const Object* bodyObject) { posesWrittenTo_ = bodyObject; }
  uint64_t bodiesCarried() const { return bodiesCarried_; }

 private:
  friend class Object;
  void Register(Component* c);
  void WakePending();
  void RunStarts();
  // The components a per-frame step runs on, in creation order: every component until its class is
  // seen to leave the step empty.
  struct StepList {
    std::vector<Component*> items;
    bool idleSeen = false;  // one of them turned out to leave it empty
  };
  template <class Fn>
  void ForEachActive(StepList& list, uint8_t idleStep, Fn&& fn);
  void FreeObject(Object* o);
  void MarkTree(Object& o);

  // First, so that it outlives every object: components leave their registries as they go.
  mutable std::unordered_map<const void*, std::shared_ptr<void>> locals_;
  Services services_;
  Time time_;
  Random random_;
  SequenceRunner sequences_{time_};
  PhysicsStepper* physics_ = nullptr;
  double fixedAccumulator_ = 0;

  std::vector<std::unique_ptr<Object>> owned_;
  std::vector<Object*> roots_;
  std::vector<Component*> components_;  // creation order; the order every step runs in
  std::vector<Component*> pendingAwake_;
  // Awake components not yet started, in creation order: the few RunStarts looks at every frame.
  std::vector<Component*> pendingStart_;
  std::vector<Object*> pendingDestroy_;
  std::vector<Object*> destroyBatch_;  // room for the destroys being carried out, kept between frames
  StepList fixedUpdaters_, updaters_, lateUpdaters_;
  int building_ = 0;
  bool componentsRemoved_ = false;
  uint64_t stamps_ = 0;
  uint64_t physicsChanges_ = 0;
  uint64_t bodiesCarried_ = 0;
  // Moves when a component is registered or wakes, or an object's activity in the hierarchy changes.
  uint64_t startChanges_ = 0;
  uint64_t startsSeen_ = ~uint64_t{0};
  uint64_t startsSeenWatched_ = ~uint64_t{0};
  const Object* posesWrittenTo_ = nullptr;
};

template <class T>
T& Scene::Local() const {
  // One tag per type; its address is the key, so no type information is needed at run time.
  static constexpr char kTag = 0;
  std::shared_ptr<void>& slot = locals_[&kTag];
  if (!slot) slot = std::make_shared<T>();
  return *static_cast<T*>(slot.get());
}

template <class T>
T* Scene::FindComponent() const {
  for (Component* c : components_)
    if (auto* t = dynamic_cast<T*>(c)) return t;
  return nullptr;
}

}  // namespace sledrun
