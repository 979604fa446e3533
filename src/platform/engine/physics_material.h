// PhysicsMaterial: the surface of a collider, shared between colliders by pointer.
#pragma once

namespace sledrun {

// A collider reads its material when it enters the simulation; a changed material (or a new one)
// takes effect when the collider is switched off and on (Collider::SetEnabled).
struct PhysicsMaterial {
  float friction = 0.4f;
  float bounciness = 0;  // 0 keeps no speed along the normal, 1 bounces back at full speed
};

}  // namespace sledrun
