// Players count per clip identity; a player leaves the collection in the late step after its voice
// stops (or is held at a standstill by a pitch near 0). It is then switched off and kept, its voice
// with it, for a later start: once as many players have sounded together as a ride ever has, a
// start makes no object and no voice.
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
  std::vector<Ref<Sound>> spare;  // switched off, their clip ended
  Ref<Sound> refused;             // the one answer to every refused start: no voice, switched off
};

// A spare player switched on again, as a new one would start: at full volume and normal pitch.
Sound* TakeSpare(Collection& c) {
  while (!c.spare.empty()) {
    Sound* sound = c.spare.back().get();
    c.spare.pop_back();
    if (!sound || sound->gameObject().IsDestroying() || !sound->aSrc) continue;
    sound->gameObject().SetActive(true);
    sound->interval = 0;
    sound->aSrc->SetVolume(1);
    sound->aSrc->SetPitch(1);
    return sound;
  }
  return nullptr;
}

}  // namespace

std::vector<Ref<Sound>>& Sound::soundCollection(const Scene& scene) { return scene.Local<Collection>().players; }

Sound* Sound::PlayClip(Scene& scene, const std::shared_ptr<AudioClip>& clip, int maxInstances) {
  Collection& c = scene.Local<Collection>();
  std::vector<Ref<Sound>>& playing = c.players;
  std::erase_if(playing, [](const Ref<Sound>& s) { return !s; });
  const int clipId = clip ? static_cast<int>(clip->id()) : 0;
  const auto count = std::count_if(playing.begin(), playing.end(),
                                   [clipId](const Ref<Sound>& s) { return s->id == clipId; });

  if (count < maxInstances) {
    Sound* sound = TakeSpare(c);
    if (!sound) {
      Object* made = scene.CreateObject("SoundPlayer");
      sound = made->AddComponent<Sound>();
      sound->aSrc = made->AddComponent<AudioSource>();
    }
    sound->gameObject().name = "SoundPlayer_" + std::to_string(clipId);
    AudioSource* source = sound->aSrc.get();
    source->SetClip(clip);
    source->Play();
    sound->id = clipId;
    playing.push_back(sound);
    return sound;
  }
  if (!c.refused) {
    Object* o = scene.CreateObject("SoundPlayer");
    c.refused = o->AddComponent<Sound>();
    o->SetActive(false);
  }
  EventLog* events = scene.services().events;
  if (events && events->enabled()) {
    events->Emit(EventLog::Line("sound").Str("clip", clip ? clip->name() : "").Bool("refused", true));
  }
  return c.refused.get();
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
  Collection& c = scene().Local<Collection>();
  std::erase_if(c.players, [this](const Ref<Sound>& r) { return r.get() == this; });
  if (!s) {
    scene().Destroy(&gameObject());
    return;
  }
  // Switching off stops a voice held at a standstill.
  c.spare.push_back(this);
  gameObject().SetActive(false);
}

void Sound::OnDestroy() {
  Collection& c = scene().Local<Collection>();
  std::erase_if(c.players, [this](const Ref<Sound>& r) { return !r || r.get() == this; });
  std::erase_if(c.spare, [this](const Ref<Sound>& r) { return !r || r.get() == this; });
}

float Sound::DistanceFade(const Scene& scene, Vec3 at) {
  const Camera* cam = Camera::Main(scene);
  if (!cam) return 0;
  const Vec3 d = at - cam->gameObject().position();
  return Sys::Lerp(1, 0, kDistanceFadePerUnit * Vec2{d.x, d.y}.Length());
}

}  // namespace sledrun
