// Collision: what a component is told about a contact of one of its colliders.
#pragma once

#include <vector>

#include "platform/physics.h"
#include "util/vec.h"

namespace sledrun {

class Collider;
class Object;
class Rigidbody;

// Seen from the receiving side: "collider" is the other one, "otherCollider" ours. Each contact normal
// points from the other collider towards ours (up for a body resting on the ground).
struct Collision {
  Collider* collider = nullptr;        // the other collider
  Collider* otherCollider = nullptr;   // ours
  Object* gameObject = nullptr;        // the other collider's object
  Rigidbody* rigidbody = nullptr;      // the other collider's body, null for a collider of its own
  Rigidbody* otherRigidbody = nullptr;  // ours
  std::vector<ContactPoint> contacts;  // empty at the end of a contact
  Vec2 relativeVelocity;               // the other body's velocity minus ours; before the impact on enter
};

}  // namespace sledrun
