// CameraFollow: the one law by which the camera trails what it follows, in each of the ways the game
// uses it, and the fly back to the main screen that ends a run.
#pragma once

#include "util/vec.h"

namespace sledrun::CameraFollow {

enum class Mode {
  // A running ride and its finish: the view also drops ahead of a fall.
  ride,
  // After a crash or a restart, on the ragdoll or the rider: the lag and the lead only, so a tumble
  // does not pull the view down.
  runOver,
};

// The view's half-height once a run is over: the crash offer zooms to it, the fly back starts from it.
inline constexpr float kRunOverZoom = 5;

// One frame of frame time dt of the camera at `at` closing on a target at targetPos moving at
// targetVelocity; z is kept.
Vec3 Step(Vec3 at, Vec2 targetPos, Vec2 targetVelocity, float dt, Mode mode);

// Where the fly back begins: a fixed distance out from menuPos on the side the camera is on, straight
// above when it is on the spot.
Vec3 FlyBackStart(Vec3 at, Vec3 menuPos);
// The position and the half-height at progress p of the fly from start to menuPos.
Vec3 FlyBack(Vec3 start, Vec3 menuPos, float p);
float FlyBackZoom(float menuZoom, float p);

}  // namespace sledrun::CameraFollow
