// Component: behaviour attached to a scene object. Every step has an empty default, so a component
// overrides only the steps it needs.
#pragma once

#include <cstdint>

#include "platform/engine/sequence.h"
#include "platform/engine/watched.h"

namespace sledrun {

class Object;
class Scene;
class Collider;
struct Collision;
struct Time;

class Component {
 public:
  virtual ~Component() = default;

  // Steps, in the order the loop calls them over a component's life.
  virtual void Awake() {}        // once, when the object tree it belongs to has been built
  virtual void Start() {}        // once, before the first frame step in which it is active
  // The empty defaults of the per-frame steps note that they are empty, so that the scene stops
  // calling them: most components take part in none of them.
  virtual void FixedUpdate() { idleSteps_ |= kIdleFixedUpdate; }  // every physics step, before the world steps
  virtual void Update() { idleSteps_ |= kIdleUpdate; }            // every frame
  virtual void LateUpdate() { idleSteps_ |= kIdleLateUpdate; }    // every frame, after every Update and the sequences
  virtual void OnEnable() {}     // whenever its object becomes active in the hierarchy
  virtual void OnDisable() {}    // whenever its object stops being active in the hierarchy
  virtual void OnDestroy() {}    // once, at the end of the frame in which its object was destroyed
  virtual void OnTransformParentChanged() {}  // its object was moved under another parent (after awake)

  // Physics notifications, delivered after the physics step that produced them.
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}

  Object& gameObject() const { return *object_; }
  Scene& scene() const;
  const Time& time() const;
  // Active when enabled and its object is active in the hierarchy. Asked for every component several
  // times a frame, so it reads the object's kept flag without a call.
  bool IsActiveAndEnabled() const { return enabled && *objectActive_; }

  // Watched, as a collider or body switched by it must leave or join the physics world.
  Watched<bool> enabled = true;

  // Sequences belong to the component that starts them and stop when it is destroyed.
  SequenceHandle StartSequence(Sequence sequence);
  void StopAllSequences();

 private:
  friend class Object;
  friend class Scene;
  Object* object_ = nullptr;
  const bool* objectActive_ = nullptr;  // its object's active-in-hierarchy flag
  bool awoken_ = false;
  bool started_ = false;
  static constexpr uint8_t kIdleFixedUpdate = 1, kIdleUpdate = 2, kIdleLateUpdate = 4;
  uint8_t idleSteps_ = 0;  // the per-frame steps its class leaves empty, as far as they have run
};

}  // namespace sledrun
