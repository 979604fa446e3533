// DeferredAudio: a sound device opened only once the first frame is on screen, so that a player sees
// the game before the sound system has started (on the web that is the page's audio context, about a
// tenth of a second). Until then the game's requests are kept against a silent clock.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

#include "platform/audio.h"
#include "platform/headless/silent_audio.h"

namespace sledrun {

class DeferredAudio final : public Audio {
 public:
  // open gives the device, or null when there is none (it says why itself); it is called once.
  explicit DeferredAudio(std::function<std::unique_ptr<Audio>()> open) : open_(std::move(open)) {}

  // Every voice is made on the device as the game left it, and those still playing start there from
  // their beginning: a sound asked for before the device existed is heard late, never lost. Without a
  // device the clock goes on answering, as the silent backend does.
  void OpenDevice() override;
  bool DeviceOpen() const { return device_ != nullptr; }

  void SetMasterVolume(float volume) override;
  float MasterVolume() const override { return clock_.MasterVolume(); }
  void AdvanceTo(double seconds) override;
  VoiceId CreateVoice() override;
  void DestroyVoice(VoiceId voice) override;
  void SetClip(VoiceId voice, const ClipSamples& clip) override;
  void Play(VoiceId voice) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetPitch(VoiceId voice, float pitch) override;
  void SetLoop(VoiceId voice, bool loop) override;
  bool FinishRecording(std::string& why) override { return device_ ? device_->FinishRecording(why) : true; }

 private:
  // What a voice was told before the device opened.
  struct Kept {
    std::optional<ClipSamples> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
  };
  VoiceId Device(VoiceId voice) const;

  std::function<std::unique_ptr<Audio>()> open_;
  std::unique_ptr<Audio> device_;
  bool opened_ = false;
  // The game's voice numbers are the clock's, before and after the device opens.
  SilentAudio clock_;
  std::unordered_map<VoiceId, Kept> kept_;
  std::unordered_map<VoiceId, VoiceId> toDevice_;
};

}  // namespace sledrun
