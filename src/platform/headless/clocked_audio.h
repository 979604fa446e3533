// ClockedAudio: a sound device whose voices report the game's clock. The device plays what it is
// given, but whether a voice is still playing is answered by a silent clock driven by the frames, so
// a recorded run behaves the same when it is replayed on a machine with no sound at all.
#pragma once

#include <memory>
#include <unordered_map>

#include "platform/audio.h"
#include "platform/headless/silent_audio.h"

namespace sledrun {

class ClockedAudio final : public Audio {
 public:
  explicit ClockedAudio(std::unique_ptr<Audio> device) : device_(std::move(device)) {}

  void SetMasterVolume(float volume) override;
  float MasterVolume() const override { return clock_.MasterVolume(); }
  void AdvanceTo(double seconds) override;
  // The clock's voice numbers, the same as a silent run hands out; the device's voice behind one may
  // be none (the device ran out), which changes what is heard, never what the game sees.
  VoiceId CreateVoice() override;
  void DestroyVoice(VoiceId voice) override;
  void SetClip(VoiceId voice, const ClipSamples& clip) override;
  void Play(VoiceId voice) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) override { return clock_.IsPlaying(voice); }
  void SetVolume(VoiceId voice, float volume) override;
  void SetPitch(VoiceId voice, float pitch) override;
  void SetLoop(VoiceId voice, bool loop) override;
  void OpenDevice() override { device_->OpenDevice(); }

 private:
  VoiceId Device(VoiceId voice) const;

  std::unique_ptr<Audio> device_;
  SilentAudio clock_;
  std::unordered_map<VoiceId, VoiceId> toDevice_;
};

}  // namespace sledrun
