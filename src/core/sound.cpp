// Players count per clip identity; a player leaves the collection in the late step after its voice
// stops (or is held at a standstill by a pitch near 0).
#include "core/sound.h"

#include <algorithm>
#include <string>

#include "platform/engine/camera.h"
#include "platform/engine/event_log.h"
#include "platform/engine/scene.h"
#include "util/sys.h"

namespace sledrun {

namespace {

// A sound 20 units or more from the camera is not heard.
constexpr float kDistanceFadePerUnit = 0.05f;

struct Collection {
  std::vector<Ref<Sound>> players;
};

}  // namespace

std::vector<Ref<Sound>>& Sound::soundCollection(const Scene& scene) { return scene.Local<Collection>().players; }

Sound* Sound::PlayClip(Scene& scene, const std::shared_ptr<AudioClip>& clip, int maxInstances) {
  std::vector<Ref<Sound>>& playing = soundCollection(scene);
  std::erase_if(playing, [](const Ref<Sound>& s) { return !s; });
  const int clipId = clip ? static_cast<int>(clip->id()) : 0;
  const auto count = std::count_if(playing.begin(), playing.end(),
                                   [clipId](const Ref<Sound>& s) { return s->id == clipId; });

  Object* object = scene.CreateObject("SoundPlayer");
  Sound* sound = object->AddComponent<Sound>();
  if (count < maxInstances) {
    object->name = "SoundPlayer_" + std::to_string(clipId);
    AudioSource* source = object->AddComponent<AudioSource>();
    source->SetClip(clip);
    source->Play();
    sound->id = clipId;
    sound->aSrc = source;
    playing.push_back(sound);
    return sound;
  }
  scene.Destroy(object);
  EventLog* events = scene.services().events;
  if (events && events->enabled()) {
    events->Emit(EventLog::Line("sound").Str("clip", clip ? clip->name() : "").Bool("refused", true));
  }
  return sound;
}

void Sound::SetVolume(float volume) {
  if (AudioSource* s = aSrc.get()) s->SetVolume(volume);
}

void Sound::SetPitch(float pitch) {
  if (AudioSource* s = aSrc.get()) s->SetPitch(pitch);
}

void Sound::LateUpdate() {
  AudioSource* s = aSrc.get();
  if (s && s->isPlaying() && s->pitch() >= 0.01f) return;
  std::erase_if(soundCollection(scene()), [this](const Ref<Sound>& r) { return r.get() == this; });
  scene().Destroy(&gameObject());
}

void Sound::OnDestroy() {
  std::erase_if(soundCollection(scene()), [this](const Ref<Sound>& r) { return !r || r.get() == this; });
}

float Sound::DistanceFade(const Scene& scene, Vec3 at) {
  const Camera* cam = Camera::Main(scene);
  if (!cam) return 0;
  const Vec3 d = at - cam->gameObject().position();
  return Sys::Lerp(1, 0, kDistanceFadePerUnit * Vec2{d.x, d.y}.Length());
}

}  // namespace sledrun
