// AudioSource: a voice on a scene object. It plays its clip through the scene's audio service; with no
// service in the scene it stays silent and never reads as playing.
#pragma once

#include <memory>

#include "platform/audio.h"
#include "platform/engine/audio_clip.h"
#include "platform/engine/component.h"

namespace sledrun {

class AudioSource : public Component {
 public:
  ~AudioSource() override;

  // Starts the clip whenever the source becomes active, and at its first frame if it is not playing
  // then (a source added outside a template wakes before this can be set).
  bool playOnAwake = false;

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // A new clip stops what was playing.
  void SetClip(std::shared_ptr<AudioClip> clip);
  float volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to 0..1: louder than full plays at full
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);  // 1 normal speed; clamped at 0
  bool loop() const { return loop_; }
  void SetLoop(bool loop);

  // From the clip's start, also when already playing. Does nothing on an inactive or disabled source.
  void Play();
  void Stop();
  bool isPlaying() const;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Call once at the end of every frame, after Scene::Frame: reports each sound started during the
  // frame to the event stream, with the volume and pitch it was left at (callers set those right
  // after starting it), and brings the audio clock to the frame's end so a recording covers the
  // whole run.
  static void EndFrame(Scene& scene);

 private:
  Audio* Backend() const;  // the service, its clock brought to now; null without one
  void EnsureVoice();
  void ReleaseVoice();

  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  Audio* audio_ = nullptr;  // the backend that owns voice_
  VoiceId voice_ = 0;
};

}  // namespace sledrun
