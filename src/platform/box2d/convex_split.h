// Splits a simple polygon into convex pieces small enough for the physics backend.
#pragma once

#include <vector>

#include "util/vec.h"

namespace sledrun {

// Counter-clockwise convex pieces of at most maxVertices (3 or more) that together cover polygon, a
// simple polygon in either winding. Repeated and collinear points are dropped; a polygon without area
// gives no pieces.
std::vector<std::vector<Vec2>> SplitIntoConvex(const std::vector<Vec2>& polygon, int maxVertices);

// Twice the signed area: positive for counter-clockwise.
float SignedArea2(const std::vector<Vec2>& polygon);

}  // namespace sledrun
