// The shared materials a palette recolours, and the physics surfaces of the road.
#pragma once

#include <memory>

#include "core/data.h"

namespace sledrun {

// Every material of the list, with the colours a palette does not set authored here.
Data::ColorizedMaterials CreateColorizedMaterials();

// The road's own surface: the sled glides on it.
std::shared_ptr<PhysicsMaterial> CreateRoadPhysicsMaterial();
// The friction-free surface the run flow gives the road after a game over.
std::shared_ptr<PhysicsMaterial> CreateNullFrictionMaterial();

}  // namespace sledrun
