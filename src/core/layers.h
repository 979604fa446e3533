// The physics and drawing layers by name; every layer number of the game is written here once, with
// the probe masks built from them.
#pragma once

#include "platform/engine/physics2d.h"

namespace sledrun::Layers {

inline constexpr int kRoad = 7;       // road segments, cliffs, the wall, ramp and launch deck
inline constexpr int kTouchable = 8;  // what the rider may touch without crashing
inline constexpr int kObstacle = 10;

// Ground probes see the road only; the probes that place obstacles and coins see the obstacles too.
inline constexpr LayerMask kGroundMask = LayerMaskOf({kRoad});
inline constexpr LayerMask kStoneMask = LayerMaskOf({kRoad, kObstacle});

}  // namespace sledrun::Layers
