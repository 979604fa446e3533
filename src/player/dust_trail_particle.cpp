// A dust puff's flight.
#include "player/dust_trail_particle.h"

#include "platform/engine/object.h"
#include "platform/engine/scene.h"
#include "util/sys.h"

namespace sledrun {
namespace {

constexpr float kGravity = 9.81f;
// A puff is gone once it has fallen this far below where it started.
constexpr float kFallBeforeGone = 1;

}  // namespace

void DustTrailParticle::Launch() {
  startPos = gameObject().position();
  startTime = static_cast<float>(time().time);
  launchFrame_ = time().frameCount;
  launched_ = true;
}

void DustTrailParticle::Start() {
  // A puff set down rather than thrown falls from where it stands.
  if (launched_) return;
  startPos = gameObject().position();
  startTime = static_cast<float>(time().time);
}

void DustTrailParticle::Update() {
  if (time().frameCount == launchFrame_) return;
  const float dt = time().deltaTime;
  velocity.y += -kGravity * dt;
  Object& o = gameObject();
  // Along its own axes: turned with it, whatever its scale.
  const Vec2 step = Sys::Vector2Rotate(velocity * dt, o.rotation());
  const Vec3 p = o.position();
  o.SetPosition({p.x + step.x, p.y + step.y, p.z});
  if (o.position().y < startPos.y - kFallBeforeGone) o.SetActive(false);
}

}  // namespace sledrun
