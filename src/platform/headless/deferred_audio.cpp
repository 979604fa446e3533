// Before the device opens, requests go to the clock and are kept; after, they go to the device.
#include "platform/headless/deferred_audio.h"

namespace sledrun {

// Requests pass through two phases divided by OpenDevice. Before it, the silent clock times the
// voices and kept_ remembers their clips and settings. OpenDevice rebuilds them on the device and
// fills toDevice_, and from then on calls reach the device through this lookup, which gives 0 for
// a voice the device does not have. The clock still receives calls afterwards, because it hands
// out the voice numbers.
VoiceId DeferredAudio::Device(VoiceId voice) const {
  const auto it = toDevice_.find(voice);
  return it == toDevice_.end() ? 0 : it->second;
}

void DeferredAudio::OpenDevice() {
  // Opening is tried at most once, even when it yields no device.
  if (opened_) return;
  opened_ = true;
  device_ = open_();
  open_ = nullptr;
  if (!device_) return;
  device_->AdvanceTo(clock_.now());
  device_->SetMasterVolume(clock_.MasterVolume());
  for (const auto& [voice, kept] : kept_) {
    const VoiceId d = device_->CreateVoice();
    if (!d) continue;
    toDevice_[voice] = d;
    if (kept.clip) device_->SetClip(d, *kept.clip);
    device_->SetVolume(d, kept.volume);
    device_->SetPitch(d, kept.pitch);
    device_->SetLoop(d, kept.loop);
    // The clock decides which sounds are still due. At pitch 1 without a loop, a one-second clip
    // started two seconds ago has ended and stays quiet; one started half a second ago is played.
    if (clock_.IsPlaying(voice)) device_->Play(d);
  }
  kept_.clear();
}

void DeferredAudio::SetMasterVolume(float volume) {
  clock_.SetMasterVolume(volume);
  if (device_) device_->SetMasterVolume(volume);
}

void DeferredAudio::AdvanceTo(double seconds) {
  clock_.AdvanceTo(seconds);
  if (device_) device_->AdvanceTo(seconds);
}

VoiceId DeferredAudio::CreateVoice() {
  const VoiceId voice = clock_.CreateVoice();
  // After an open that gave no device neither branch runs, and the voice lives on the clock alone.
  if (!opened_) {
    kept_[voice] = Kept{};
  } else if (device_) {
    // A device out of voices gives none: the game's voice is then silent, as on the device alone.
    if (const VoiceId d = device_->CreateVoice()) toDevice_[voice] = d;
  }
  return voice;
}

void DeferredAudio::DestroyVoice(VoiceId voice) {
  if (const VoiceId d = Device(voice)) device_->DestroyVoice(d);
  toDevice_.erase(voice);
  kept_.erase(voice);
  clock_.DestroyVoice(voice);
}

void DeferredAudio::SetClip(VoiceId voice, const ClipSamples& clip) {
  clock_.SetClip(voice, clip);
  if (auto it = kept_.find(voice); it != kept_.end()) it->second.clip = clip;
  if (const VoiceId d = Device(voice)) device_->SetClip(d, clip);
}

void DeferredAudio::Play(VoiceId voice) {
  clock_.Play(voice);
  if (const VoiceId d = Device(voice)) device_->Play(d);
}

void DeferredAudio::Stop(VoiceId voice) {
  clock_.Stop(voice);
  if (const VoiceId d = Device(voice)) device_->Stop(d);
}

// Once there is a device it alone answers, so a voice it could not create counts as not playing
// even while the clock runs it.
bool DeferredAudio::IsPlaying(VoiceId voice) {
  if (!device_) return clock_.IsPlaying(voice);
  const VoiceId d = Device(voice);
  return d && device_->IsPlaying(d);
}

void DeferredAudio::SetVolume(VoiceId voice, float volume) {
  if (auto it = kept_.find(voice); it != kept_.end()) it->second.volume = volume;
  if (const VoiceId d = Device(voice)) device_->SetVolume(d, volume);
}

void DeferredAudio::SetPitch(VoiceId voice, float pitch) {
  clock_.SetPitch(voice, pitch);
  if (auto it = kept_.find(voice); it != kept_.end()) it->second.pitch = pitch;
  if (const VoiceId d = Device(voice)) device_->SetPitch(d, pitch);
}

void DeferredAudio::SetLoop(VoiceId voice, bool loop) {
  clock_.SetLoop(voice, loop);
  if (auto it = kept_.find(voice); it != kept_.end()) it->second.loop = loop;
  if (const VoiceId d = Device(voice)) device_->SetLoop(d, loop);
}

}  // namespace sledrun
