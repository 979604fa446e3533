// The follow's lag, lead and aim, and the fly back's path and zoom.
#include "camera/camera_follow.h"

#include <algorithm>

#include "util/sys.h"

namespace sledrun::CameraFollow {
namespace {

// The closing speeds are tuned per frame at this rate; dt times it keeps them per second at any rate.
constexpr float kTunedFrameRate = 60;
// Each frame closes this fraction of the gap: slowly across, faster up and down.
constexpr float kLagX = 35;
constexpr float kLagY = 10;
// The view runs ahead of the target by this share of its speed.
constexpr float kLeadX = 0.8f;
// It looks at a point this far above the target.
constexpr float kAimAbove = 2;
// While riding, it sinks ahead of a fall by this share of the falling speed.
constexpr float kFallLead = 0.3f;
constexpr float kFlyBackDistance = 10;

}  // namespace

Vec3 Step(Vec3 at, Vec2 targetPos, Vec2 targetVelocity, float dt, Mode mode) {
  float gapY = (targetPos.y - at.y) + kAimAbove;
  if (mode == Mode::ride) gapY += kFallLead * std::min(targetVelocity.y, 0.0f);
  at.x += ((targetPos.x - at.x) + kLeadX * targetVelocity.x) / kLagX * (dt * kTunedFrameRate);
  at.y += gapY / kLagY * (dt * kTunedFrameRate);
  return at;
}

Vec3 FlyBackStart(Vec3 at, Vec3 menuPos) {
  Vec3 away = (at - menuPos).Normalized();
  if (away.SqrLength() == 0) away = {0, 1, 0};
  return menuPos + kFlyBackDistance * away;
}

Vec3 FlyBack(Vec3 start, Vec3 menuPos, float p) { return Sys::Vector3SLerp(start, menuPos, p); }

float FlyBackZoom(float menuZoom, float p) { return Sys::SmoothLerp(kRunOverZoom, menuZoom, p); }

}  // namespace sledrun::CameraFollow
