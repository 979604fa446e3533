// Collider: the base of the shapes that give an object an area (or an edge) in the physics world.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/physics.h"
#include "util/vec.h"

namespace sledrun {

class PhysicsSystem;
class Rigidbody;
struct PhysicsMaterial;

// A collider joins the body of the nearest Rigidbody on its object or a parent, placed by its object's
// transform relative to that body's object, scale included; without one it is a fixed (static)
// collider of its own. It follows its object's placement, scale and layer before every physics step
// and query. Its layer is its object's.
class Collider : public Component {
 public:
  ~Collider() override;

  // Watched, as are the shapes' own fields: the physics sync skips a scene in which none changed.
  Watched<bool> isTrigger = false;  // reports OnTriggerEnter/Exit instead of pushing
  Watched<Vec2> offset;             // in the object's local space
  Watched<float> density = 1;       // shares the body's mass out between its colliders
  // Null: friction 0.4, bounciness 0. Read when the collider enters the simulation: a new or changed
  // material takes effect when the collider is switched off and on.
  std::shared_ptr<PhysicsMaterial> sharedMaterial;

  // Switches the collider at once (enabled = false/true in one frame would go unseen).
  void SetEnabled(bool value);
  // The body it belongs to, null for a static collider of its own.
  Rigidbody* attachedRigidbody() const;

  void OnDisable() override;
  void Awake() override;
  void OnDestroy() override;

 protected:
  // Its pieces in body space: local points moved by offset, then mapped by toBody.
  virtual void BuildShapes(const Affine& toBody, std::vector<ShapeDef>& out) const = 0;
  // True once after a shape parameter changed; subclasses that keep public shape fields compare them.
  virtual bool TakeShapeChange() { return false; }
  void MarkShapeChanged() {
    shapeChanged_ = true;
    NoteWatchedChange();
  }

 private:
  friend class PhysicsSystem;

  PhysicsSystem* system_ = nullptr;
  ColliderId id_ = ColliderId::None;
  BodyId body_ = BodyId::None;     // the body it is on
  BodyId ownBody_ = BodyId::None;  // its own static body, when it has no Rigidbody
  Rigidbody* attached_ = nullptr;
  uint64_t hierarchySeen_ = 0;  // its object's hierarchy stamp when attached_ was found
  uint64_t bodiesSeen_ = 0;     // the system's body count of changes when it was found
  Affine placedMatrix_;      // its object's world matrix when built
  Affine bodyObjectMatrix_;  // the body's object's world matrix when built
  // The world stamps those matrices were last seen with: the same stamp spares comparing them.
  uint64_t placedStamp_ = 0;
  uint64_t bodyObjectStamp_ = 0;
  Affine toBody_;            // the map from its object's space to body space it was built with
  bool shapeChanged_ = true;
  bool inSimulation_ = false;  // has entered since it was last switched off
  float friction_ = 0.4f;      // the material as it was on entering
  float bounciness_ = 0;
  bool builtTrigger_ = false;
  Vec2 builtOffset_;
  float builtDensity_ = 1;
  int builtLayer_ = 0;
};

}  // namespace sledrun
