// The game's icon as vector art: the first rider on its sled, riding down a snowy slope under the day
// sky, inside a rounded square. Drawn from the same meshes the game rides with, so the icon follows
// the art whenever the art changes.
#pragma once

#include <memory>

#include "platform/engine/mesh.h"

namespace sledrun {

// Coloured triangles in the unit square (0,0 bottom-left, 1,1 top-right), in drawing order, each
// wound counter-clockwise. Nothing lies outside the square.
std::shared_ptr<Mesh> IconMesh();

}  // namespace sledrun
