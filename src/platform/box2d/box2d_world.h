// The Box2D backend of the physics service, and the one call that gives a scene its physics.
#pragma once

#include <memory>

#include "platform/physics.h"

namespace sledrun {

class PhysicsSystem;
class Scene;

// A Box2D world: gravity (0, -9.81), 1 unit = 1 metre.
std::unique_ptr<PhysicsWorld> CreateBox2DWorld();
// A Box2D world serving scene (its physics service and stepper) until the result is destroyed. Destroy
// it before the scene (declare it after the scene), never after.
std::unique_ptr<PhysicsSystem> AttachBox2DPhysics(Scene& scene);

}  // namespace sledrun
