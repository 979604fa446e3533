// AudioClip: a sound the scene author made, as mono PCM samples with a name and a process-wide identity.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio.h"

namespace sledrun {

class AudioClip final : public ClipMaker {
 public:
  using Maker = std::function<std::vector<float>()>;

  // Samples in -1..1, kept as 16-bit PCM (ToPcm16). Every clip made gets a new identity, never reused, so a backend's copy kept
  // under an identity can never be mistaken for another clip's.
  static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int sampleRate = 44100);
  // A clip whose samples cost time to make: maker runs once, on the first thread that needs them
  // (samples(), length(), Make(), or a backend through its view); a thread asking while another makes
  // them waits for it.
  // The identity is handed out now, so it does not depend on which clip happens to be made first.
  static std::shared_ptr<AudioClip> CreateDeferred(std::string name, Maker maker, int sampleRate = 44100);

  const std::string& name() const { return name_; }
  uint32_t id() const { return id_; }
  const std::vector<int16_t>& samples() const {
    Make();
    return samples_;
  }
  int sampleRate() const { return sampleRate_; }
  // Seconds at pitch 1.
  float length() const;
  // What a backend is handed; valid while the clip lives. It makes nothing: samples not made yet are
  // left to the backend to ask for when it needs them (a voice may be given its clip long before it
  // can be heard).
  ClipSamples View() const {
    if (made()) return {id_, name_, samples_, sampleRate_};
    return {id_, name_, {}, sampleRate_, this};
  }
  std::span<const int16_t> MakeSamples() const override { return samples(); }

  // Makes the samples now if nobody has; returns once they exist.
  void Make() const {
    if (!made_.load(std::memory_order_acquire)) MakeSlow();
  }
  bool made() const { return made_.load(std::memory_order_acquire); }

  AudioClip(std::string name, std::vector<float> samples, int sampleRate, uint32_t id);
  AudioClip(std::string name, Maker maker, int sampleRate, uint32_t id);

 private:
  void MakeSlow() const;

  std::string name_;
  mutable std::vector<int16_t> samples_;
  mutable Maker maker_;
  mutable std::once_flag once_;
  mutable std::atomic<bool> made_;
  int sampleRate_;
  uint32_t id_;
};

}  // namespace sledrun
