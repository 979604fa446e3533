// The body's motion is sampled before each physics step, so a contact reported after the step is
// judged by the speed the body hit with, not the speed it kept.
#include "audio/phys_sound.h"

#include <algorithm>
#include <cmath>

#include "core/sound.h"
#include "platform/engine/camera.h"
#include "platform/engine/contact.h"
#include "platform/engine/object.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/scene.h"
#include "util/extension_method.h"
#include "util/sys.h"

namespace sledrun {
namespace {

// Unsigned angle in degrees between two vectors; 0 when either has no length.
float AngleBetween(Vec2 a, Vec2 b) {
  const float lengths = std::sqrt(a.SqrLength() * b.SqrLength());
  if (lengths < 1e-15f) return 0;
  return std::acos(std::clamp(Dot(a, b) / lengths, -1.0f, 1.0f)) * Sys::kRad2Deg;
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace

void PhysSound::Start() {
  rb = gameObject().GetComponent<Rigidbody>();
  pitchRange = Range{minPitch, maxPitch};
  if (clip_scrape) {
    AudioSource* src = gameObject().AddComponent<AudioSource>();
    src->SetClip(clip_scrape);
    src->SetLoop(true);
    src->SetVolume(0);  // it fades in from silence when the first slide starts it
    scrapeSrc = src;
    scrapeVolume = 0;
    scrapePitch = 1;
  }
}

void PhysSound::FixedUpdate() {
  if (Rigidbody* body = rb.get()) {
    oldVelocity = body->velocity();
    oldAngularVelocity = std::fabs(body->angularVelocity());
  }
  if (const Camera* cam = Camera::Main(scene())) {
    const Vec3 d = gameObject().position() - cam->gameObject().position();
    camDist = Vec2{d.x, d.y}.Length();
    orthoSize = cam->ViewHalfHeight();
  }
}

float PhysSound::CameraFade() const {
  // Until a camera has been seen nothing is within its view, so nothing is heard (Audible agrees).
  if (orthoSize <= 0) return 0;
  return Sys::Lerp(1, 0, (camDist - orthoSize) / (3 * orthoSize));
}

void PhysSound::PlayImpact(float volume, float pitchPosition, float margin) {
  const float t = static_cast<float>(time().time);
  if (!(t > impactTimer || volume > lastImpactVolume) || clips_Impact.empty()) return;
  Sound* sound = Sound::PlayClip(scene(), ExtensionMethod::GetRandom(scene().random(), clips_Impact), 1);
  sound->SetVolume(volume);
  sound->SetPitch(Sys::Lerp(pitchRange.min, pitchRange.max, pitchPosition));
  impactTimer = t + 0.1f;
  lastImpactVolume = volume + margin;
}

void PhysSound::OnCollisionEnter(const Collision& collision) {
  const float speed = oldVelocity.Length();
  if (!((speed > 0.1f || oldAngularVelocity > 10) && Audible())) return;
  const Vec2 normal = collision.contacts.empty() ? Vec2{} : collision.contacts.front().normal;
  const float a = AngleBetween(oldVelocity, normal);
  // Along the normal either way is a full hit; a graze at right angles is silent.
  const float p = a <= 90 ? a : 180 - a;
  const float angle = Sys::Lerp(1, 0, p / 90);
  const float volume = angle * CameraFade() * impactVolumeByOverloud.Evaluate(std::fabs(0.08f * speed));
  PlayImpact(volume, impactPitchByOverloud.Evaluate(speed / 15), 0.3f);
}

void PhysSound::OnCollisionStay(const Collision& collision) {
  if (oldAngularVelocity > 10 && Audible() && impactType != ImpactType::LinearImpact) {
    const float volume = CameraFade() * impactVolumeByOverloud.Evaluate(std::fabs(0.002f * oldAngularVelocity));
    PlayImpact(volume, impactPitchByOverloud.Evaluate(oldAngularVelocity / 110), 0.2f);
  }

  AudioSource* src = scrapeSrc.get();
  Rigidbody* body = rb.get();
  if (!clip_scrape || !src || !src->enabled || !body) return;
  const Vec2 velocity = body->velocity();
  if (velocity.Length() <= 1) {
    scrapeVolume = 0;
    return;
  }
  const Vec2 other = collision.rigidbody ? collision.rigidbody->velocity() : Vec2{};
  if (!src->isPlaying()) src->Play();
  const float rel = (velocity - other).Length();
  scrapeVolume = (rel - 1) * 0.1f * CameraFade();
  scrapePitch = Sys::Lerp(0.8f, 1, (rel - 1) * 0.1f);
}

void PhysSound::OnCollisionExit(const Collision&) { scrapeVolume = 0; }

void PhysSound::Update() {
  AudioSource* src = scrapeSrc.get();
  if (!clip_scrape || !src) return;
  const float step = 5 * time().deltaTime;
  src->SetVolume(MoveTowards(src->volume(), scrapeVolume, step));
  src->SetPitch(MoveTowards(src->pitch(), scrapePitch, step));
  if (src->volume() < 0.01f) src->Stop();
}

}  // namespace sledrun
