// The physics and drawing layers by name; every layer number of the game is written here once, with
// the probe masks built from them.
#pragma once

#include "platform/engine/physics2d.h"

namespace sledrun::Layers {

inline constexpr int kRider = 6;      // the rider: its body, sled, figure and every collider set
inline constexpr int kRoad = 7;       // road segments, cliffs, the wall, ramp and launch deck
inline constexpr int kTouchable = 8;  // what the rider's figure may touch without crashing: the ragdoll, the pad's arm
inline constexpr int kBird = 9;       // birds: in the plane's way, out of sight of every ground probe
inline constexpr int kObstacle = 10;  // stones, branches, stumps, hedgehogs: the second chance steps past them

// Ground probes see the road only; the probes that place obstacles and coins see the obstacles too.
inline constexpr LayerMask kGroundMask = LayerMaskOf({kRoad});
inline constexpr LayerMask kStoneMask = LayerMaskOf({kRoad, kObstacle});

}  // namespace sledrun::Layers

namespace sledrun::Tags {

inline constexpr char kCliff[] = "Cliff";  // the walls of a gap: road layer, but no road to stand on
// The pickups: the sun's glare holds still while one of them is over the sun.
inline constexpr char kBonusCoin[] = "Bonus_Coin";
inline constexpr char kBonusAircraft[] = "Bonus_Aircraft";

}  // namespace sledrun::Tags
