// The Box2D backend of the physics service.
#pragma once

#include <memory>

#include "platform/physics.h"

namespace sledrun {

// A Box2D world: gravity (0, -9.81), 1 unit = 1 metre.
std::unique_ptr<PhysicsWorld> CreateBox2DWorld();

}  // namespace sledrun
