// The audio backend of a machine without a sound device: nothing is heard, but every voice keeps time
// as if it were, so rules that wait for a sound to end behave as they do with sound.
#pragma once

#include <unordered_map>

#include "platform/audio.h"

namespace sledrun {

class SilentAudio : public Audio {
 public:
  void SetMasterVolume(float volume) override { masterVolume_ = volume; }
  float MasterVolume() const override { return masterVolume_; }

  void AdvanceTo(double seconds) override;
  VoiceId CreateVoice() override;
  void DestroyVoice(VoiceId voice) override { voices_.erase(voice); }
  void SetClip(VoiceId voice, const ClipSamples& clip) override;
  void Play(VoiceId voice) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) override;
  void SetVolume(VoiceId, float) override {}
  void SetPitch(VoiceId voice, float pitch) override;
  void SetLoop(VoiceId voice, bool loop) override;

  double now() const { return now_; }

 private:
  struct Voice {
    ClipSamples unmade;   // a clip whose samples were not made when it was given, until they are needed
    double length = 0;    // seconds of clip at pitch 1; below 0 while unmade holds the clip
    double position = 0;  // seconds into the clip (while the length is not known, of a loop not wrapped)
    float pitch = 1;
    bool loop = false;
    bool playing = false;
  };
  Voice* Find(VoiceId voice);
  // A loop never needs its clip's length to say it plays, so a clip not made yet is made only when a
  // voice that does not loop plays it.
  static double Length(Voice& v);

  float masterVolume_ = 1;
  double now_ = 0;
  VoiceId next_ = 1;
  std::unordered_map<VoiceId, Voice> voices_;
};

}  // namespace sledrun
