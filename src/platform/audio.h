// The audio service: what game code may ask of the sound system. Voices are numbered handles, clips
// are handed over as sample views with an identity, so no library type crosses this line.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <span>
#include <string_view>

namespace sledrun {

// One sample in -1..1 as the 16-bit value it is kept and played as: half the memory of a float, and
// the backends' buffers take it as it is.
inline int16_t ToPcm16(float s) { return static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)); }

// Makes a clip's samples for a backend that needs them and did not get them: the clip's owner
// implements it. The first caller makes them, one asking while another thread makes them waits for
// it, and the span stays valid while the clip lives.
class ClipMaker {
 public:
  virtual std::span<const int16_t> MakeSamples() const = 0;

 protected:
  ~ClipMaker() = default;
};

// The samples of one clip: mono 16-bit PCM. The identity is unique per clip for the life of the
// process, so a backend may keep its own copy of the samples under it. A clip handed over before its
// samples were made comes with its maker and no samples: a voice that only keeps time, or waits for a
// device, can hold it that way, and whoever needs the samples asks for them with Made().
struct ClipSamples {
  uint32_t id = 0;
  std::string_view name;
  std::span<const int16_t> samples;
  int sampleRate = 44100;
  const ClipMaker* maker = nullptr;  // set while samples is not filled in

  // This clip with its samples, made now if they were not.
  ClipSamples Made() const { return maker ? ClipSamples{id, name, maker->MakeSamples(), sampleRate} : *this; }
  // Seconds at pitch 1; makes the samples if they were not made.
  double Length() const {
    return sampleRate > 0 ? static_cast<double>(Made().samples.size()) / sampleRate : 0;
  }
};

// A voice of the backend; 0 is no voice.
using VoiceId = uint32_t;

class Audio {
 public:
  virtual ~Audio() = default;
  // The listener's gain, 0 (muted) to 1 (full); the sound setting and the pause screen move it.
  virtual void SetMasterVolume(float volume) = 0;
  virtual float MasterVolume() const = 0;

  // Brings the backend's clock to this many real seconds since start-up. Callers pass the scene's
  // real time before each request, so a backend without a device of its own (the silent clock, the
  // recorder) advances exactly with the game's frames; a device backend plays in real time and may
  // ignore it. Earlier times than the latest are ignored.
  virtual void AdvanceTo(double seconds) = 0;

  // A new stopped voice with volume 1, pitch 1, no loop and no clip; 0 when none can be had.
  virtual VoiceId CreateVoice() = 0;
  virtual void DestroyVoice(VoiceId voice) = 0;
  // Gives the voice a clip (stopping it); an empty clip leaves it none. The clip (its samples, or its
  // maker) must stay alive while the voice holds it. A backend asks for samples not made yet only
  // once it needs them.
  virtual void SetClip(VoiceId voice, const ClipSamples& clip) = 0;
  // Plays the clip from its start, also when already playing.
  virtual void Play(VoiceId voice) = 0;
  virtual void Stop(VoiceId voice) = 0;
  // True from Play until the clip has run out (its length divided by its pitch) or Stop; a looping
  // voice plays until stopped.
  virtual bool IsPlaying(VoiceId voice) = 0;
  // 0..1.
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  // Playback speed, 1 normal; 0 holds the clip where it is.
  virtual void SetPitch(VoiceId voice, float pitch) = 0;
  virtual void SetLoop(VoiceId voice, bool loop) = 0;

  // The first frame is on screen: a backend that put its sound device off until then opens it now.
  // The host calls it once; for every other backend there is nothing to do.
  virtual void OpenDevice() {}

  // Completes what the backend records into a file, if anything; false, with the reason in why,
  // when the file could not be written in full.
  virtual bool FinishRecording(std::string& why) {
    (void)why;
    return true;
  }
};

}  // namespace sledrun
