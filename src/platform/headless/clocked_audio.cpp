// Every request goes to both: the device for the ear, the clock for the game.
#include "platform/headless/clocked_audio.h"

namespace sledrun {

// Each voice exists twice: the silent clock numbers it and answers whether it is playing, while
// toDevice_ holds the device's own number for it. Calls on a voice reach the device through this
// lookup, where 0 means there is nothing to reach. Volume is passed to the device alone, since the
// clock makes no use of it.
VoiceId ClockedAudio::Device(VoiceId voice) const {
  const auto it = toDevice_.find(voice);
  return it == toDevice_.end() ? 0 : it->second;
}

void ClockedAudio::SetMasterVolume(float volume) {
  clock_.SetMasterVolume(volume);
  device_->SetMasterVolume(volume);
}

void ClockedAudio::AdvanceTo(double seconds) {
  clock_.AdvanceTo(seconds);
  device_->AdvanceTo(seconds);
}

VoiceId ClockedAudio::CreateVoice() {
  const VoiceId voice = clock_.CreateVoice();
  // A device that gives 0 leaves a 0 here, so later calls skip it and the clock's numbering does
  // not shift.
  toDevice_[voice] = device_->CreateVoice();
  return voice;
}

void ClockedAudio::DestroyVoice(VoiceId voice) {
  // The device's number has to be read before the erase, or its voice could no longer be found and
  // released.
  if (const VoiceId d = Device(voice)) device_->DestroyVoice(d);
  toDevice_.erase(voice);
  clock_.DestroyVoice(voice);
}

void ClockedAudio::SetClip(VoiceId voice, const ClipSamples& clip) {
  clock_.SetClip(voice, clip);
  if (const VoiceId d = Device(voice)) device_->SetClip(d, clip);
}

void ClockedAudio::Play(VoiceId voice) {
  clock_.Play(voice);
  if (const VoiceId d = Device(voice)) device_->Play(d);
}

void ClockedAudio::Stop(VoiceId voice) {
  clock_.Stop(voice);
  if (const VoiceId d = Device(voice)) device_->Stop(d);
}

void ClockedAudio::SetVolume(VoiceId voice, float volume) {
  if (const VoiceId d = Device(voice)) device_->SetVolume(d, volume);
}

void ClockedAudio::SetPitch(VoiceId voice, float pitch) {
  clock_.SetPitch(voice, pitch);
  if (const VoiceId d = Device(voice)) device_->SetPitch(d, pitch);
}

void ClockedAudio::SetLoop(VoiceId voice, bool loop) {
  clock_.SetLoop(voice, loop);
  if (const VoiceId d = Device(voice)) device_->SetLoop(d, loop);
}

}  // namespace sledrun
