// The source keeps its settings itself and pushes them to a backend voice, made on the first start.
#include "platform/engine/audio_source.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/event_log.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"

namespace sledrun {
namespace {

// Starts waiting for the end of their frame to be reported. The values taken at the start stand in
// for a source whose object is gone by then.
struct StartReport {
  Ref<AudioSource> source;
  std::string clip;
  float volume;
  float pitch;
};
// Each scene's own, so that two scenes never report each other's sounds.
struct StartReports {
  std::vector<StartReport> pending;
  std::vector<StartReport> due;  // the frame's reports being written; both keep their room
};

}  // namespace

AudioSource::~AudioSource() { ReleaseVoice(); }

Audio* AudioSource::Backend() const {
  Audio* audio = audio_ ? audio_ : scene().services().audio;
  if (audio) audio->AdvanceTo(time().realtimeSinceStartup);
  return audio;
}

void AudioSource::EnsureVoice() {
  if (voice_) return;
  Audio* audio = Backend();
  if (!audio) return;
  voice_ = audio->CreateVoice();
  if (!voice_) return;
  audio_ = audio;
  audio->SetVolume(voice_, volume_);
  audio->SetPitch(voice_, pitch_);
  audio->SetLoop(voice_, loop_);
  if (clip_) audio->SetClip(voice_, clip_->View());
}

void AudioSource::ReleaseVoice() {
  if (voice_ && audio_) audio_->DestroyVoice(voice_);
  voice_ = 0;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  clip_ = std::move(clip);
  if (!voice_) return;
  Audio* audio = Backend();
  // No clip is an empty one, which also stops the voice: the backend must not go on holding a clip
  // that may be gone once the source has let go of it.
  audio->SetClip(voice_, clip_ ? clip_->View() : ClipSamples{});
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (!(volume_ >= 0)) volume_ = 0;  // NaN
  if (voice_) Backend()->SetVolume(voice_, volume_);
}

void AudioSource::SetPitch(float pitch) {
  pitch_ = pitch > 0 ? pitch : 0;  // NaN and negative hold the clip
  if (voice_) Backend()->SetPitch(voice_, pitch_);
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (voice_) Backend()->SetLoop(voice_, loop_);
}

void AudioSource::Play() {
  if (!IsActiveAndEnabled() || !clip_) return;
  EnsureVoice();
  if (!voice_) return;
  Backend()->Play(voice_);
  EventLog* events = scene().services().events;
  if (events && events->enabled()) scene().Local<StartReports>().pending.push_back({this, clip_->name(), volume_, pitch_});
}

void AudioSource::Stop() {
  if (voice_) Backend()->Stop(voice_);
}

bool AudioSource::isPlaying() const {
  if (!voice_) return false;
  return Backend()->IsPlaying(voice_);
}

void AudioSource::Start() {
  if (playOnAwake && !isPlaying()) Play();
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { ReleaseVoice(); }

void AudioSource::EndFrame(Scene& scene) {
  if (Audio* audio = scene.services().audio) audio->AdvanceTo(scene.time().realtimeSinceStartup);
  StartReports& reports = scene.Local<StartReports>();
  std::vector<StartReport>& due = reports.due;
  due.swap(reports.pending);
  EventLog* events = scene.services().events;
  if (events && events->enabled()) {
    for (StartReport& r : due) {
      if (AudioSource* s = r.source.get()) {
        r.volume = s->volume();
        r.pitch = s->pitch();
      }
      events->Emit(EventLog::Line("sound").Str("clip", r.clip).Num("volume", r.volume).Num("pitch", r.pitch));
    }
  }
  due.clear();
}

}  // namespace sledrun
