// The bird: out of the way of a sled, in the way of a plane. A plane within reach sets it flying at the
// rider, bobbing and flapping; a contact in a running game knocks it down.
#include "player/bird.h"

#include <cmath>

#include "core/globals.h"
#include "core/sound.h"
#include "platform/engine/contact.h"
#include "platform/engine/event_log.h"
#include "platform/engine/scene.h"
#include "player/player.h"
#include "util/extension_method.h"
#include "util/perlin.h"
#include "util/sys.h"

namespace sledrun {
namespace {

// It wakes once the rider is less than this far to its left (or anywhere to its right).
constexpr float kWakeDistance = 25;
constexpr float kFlightSpeed = 8;  // units per second, towards the rider
constexpr float kFlapsPerSecond = 5;
constexpr int kMaxFlapSounds = 10;
constexpr float kFlapVolumeMin = 0.7f, kFlapVolumeMax = 1;
constexpr float kFlapPitchMin = 0.8f, kFlapPitchMax = 1.2f;
constexpr float kFlapIntervalMin = 0.15f, kFlapIntervalMax = 0.16f;

}  // namespace

void Bird::Start() {
  startPos = gameObject().position();
  isShotDown = false;
  flapTimer = static_cast<float>(time().time);
}

void Bird::Update() {
  Globals& g = Globals::Of(scene());
  const Player* rider = g.player.get();
  if (isShotDown || !rider) return;
  Object& o = gameObject();
  if (o.position().x - rider->gameObject().position().x >= kWakeDistance) return;
  if (!isActivated) {
    // Only a plane ever meets a bird: a sled arriving makes it go.
    if (rider->isPlane) {
      isActivated = true;
    } else {
      scene().Destroy(&o);
    }
  }
  const float t = static_cast<float>(time().time);
  const float phase = kFlapsPerSecond * t;
  wing->SetLocalScale(phase - std::floor(phase) > 0.5f ? Vec3{1, -1, 1} : Vec3{1, 1, 1});

  const Vec2 step = o.right() * (-kFlightSpeed * time().deltaTime);
  const Vec3 p = o.position();
  const float x = p.x + step.x;
  // Every bird bobs alike, by up to a unit, above the road's line.
  o.SetPosition({x, height + Perlin(t, 0) + g.roadSlope * x, p.z});

  if (t > flapTimer) {
    Random& random = scene().random();
    Sound* sound = Sound::PlayClip(scene(), ExtensionMethod::GetRandom(random, snd_BirdFlap), kMaxFlapSounds);
    const float r = random.Range(kFlapVolumeMin, kFlapVolumeMax);
    sound->SetVolume(r * Sound::DistanceFade(scene(), o.position()));
    sound->SetPitch(random.Range(kFlapPitchMin, kFlapPitchMax));
    flapTimer = t + random.Range(kFlapIntervalMin, kFlapIntervalMax);
  }
}

void Bird::OnCollisionEnter(const Collision&) {
  if (isShotDown || Globals::Of(scene()).gameState != State::game) return;
  rb->SetBodyType(BodyType::Dynamic);
  isShotDown = true;
  AudioSource& cry = *audioSource;
  cry.SetClip(ExtensionMethod::GetRandom(scene().random(), snd_BirdPain));
  cry.SetVolume(cry.volume() * Sound::DistanceFade(scene(), gameObject().position()));
  cry.Play();
  if (EventLog* events = scene().services().events; events && events->enabled()) {
    EventLog::Line line("bird");
    line.Bool("shotDown", true).Num("x", gameObject().position().x);
    events->Emit(line);
  }
}

}  // namespace sledrun
