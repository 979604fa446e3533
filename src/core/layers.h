// The physics and drawing layers by name; every layer number of the game is written here once.
#pragma once

namespace sledrun::Layers {

inline constexpr int kRoad = 7;       // road segments, cliffs, the wall, ramp and launch deck
inline constexpr int kTouchable = 8;  // what the rider may touch without crashing
inline constexpr int kObstacle = 10;

}  // namespace sledrun::Layers
