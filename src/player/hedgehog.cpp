// The hedgehog: asleep until the rider or the thrown rider comes near, then pattering left along the
// road, its legs shuffling and its footsteps sounding.
#include "player/hedgehog.h"

#include <cmath>

#include "core/globals.h"
#include "core/sound.h"
#include "platform/engine/scene.h"
#include "player/player.h"
#include "player/ragdoll.h"
#include "platform/engine/rigidbody.h"
#include "util/extension_method.h"

namespace sledrun {
namespace {

constexpr float kWakeDistance = 20;  // from the rider or from its ragdoll
constexpr float kWalkSpeed = 1;      // units per second, to the left along the road
constexpr float kLegSwing = 0.005f;
constexpr float kLegRate = 15;  // radians per second
constexpr int kMaxFootsteps = 5;
constexpr float kStepInterval = 0.3f;
constexpr float kStepVolumeMin = 0.08f, kStepVolumeMax = 0.12f;
constexpr float kStepPitchMin = 0.8f, kStepPitchMax = 1.2f;
// The road probe: from just above it, straight down.
constexpr float kProbeLift = 1;
constexpr float kProbeLength = 100;

float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }

// Where the thrown rider is: its trunk flies off while the ragdoll's own object stays behind.
Vec3 RagdollPosition(const Ragdoll& doll) {
  if (const Rigidbody* trunk = doll.rb_Body.get()) return trunk->gameObject().position();
  return doll.gameObject().position();
}

Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDelta) {
  const Vec2 d = target - current;
  const float len = d.Length();
  if (len <= maxDelta || len == 0) return target;
  return current + d * (maxDelta / len);
}

}  // namespace

void Hedgehog::Start() {
  legL_StartPos = legL->localPosition();
  legR_StartPos = legR->localPosition();
  SetPos();
}

void Hedgehog::SetPos() {
  Object& o = gameObject();
  const Vec3 p = o.position();
  const RaycastHit hit = Physics2D::Raycast(scene(), {p.x, p.y + kProbeLift}, {0, -1}, kProbeLength, hitMask);
  // With no road below it stays where it is; the placement stands hedgehogs on the road.
  if (!hit) return;
  o.SetPosition({hit.point.x, hit.point.y, 0});
  // A step at most as long as the frame time, so it leans into a slope over a few frames.
  o.SetUp(MoveTowards(o.up(), hit.normal, time().deltaTime));
}

void Hedgehog::Update() {
  const Player* rider = Globals::Of(scene()).player.get();
  if (!rider) return;
  Object& o = gameObject();
  const Vec3 here = o.position();
  const Ragdoll* doll = rider->ragdoll.get();
  const bool nearRider = Distance(here, rider->gameObject().position()) <= kWakeDistance;
  const bool nearDoll = doll && Distance(here, RagdollPosition(*doll)) <= kWakeDistance;
  if (!nearRider && !nearDoll) return;

  const float t = static_cast<float>(time().time);
  legL->SetLocalPosition(legL_StartPos + Vec3{kLegSwing * std::sin(kLegRate * t), 0, 0});
  legR->SetLocalPosition(legR_StartPos + Vec3{kLegSwing * std::cos(kLegRate * t), 0, 0});

  const Vec2 step = o.right() * (-kWalkSpeed * time().deltaTime);
  o.SetPosition({here.x + step.x, here.y + step.y, here.z});

  // The timer starts at 0: a hedgehog woken late steps on consecutive frames until it has caught up.
  if (t > footstepTimer) {
    Random& random = scene().random();
    Sound* sound = Sound::PlayClip(scene(), ExtensionMethod::GetRandom(random, snd_Footstep), kMaxFootsteps);
    const float r = random.Range(kStepVolumeMin, kStepVolumeMax);
    sound->SetVolume(r * Sound::DistanceFade(scene(), o.position()));
    sound->SetPitch(random.Range(kStepPitchMin, kStepPitchMax));
    footstepTimer += kStepInterval;
  }
  SetPos();
}

}  // namespace sledrun
