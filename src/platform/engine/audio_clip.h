// AudioClip: a sound the scene author made, as mono PCM samples with a name and a process-wide identity.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"

namespace sledrun {

class AudioClip {
 public:
  // Samples in -1..1. Every clip made gets a new identity, never reused, so a backend's copy kept
  // under an identity can never be mistaken for another clip's.
  static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int sampleRate = 44100);

  const std::string& name() const { return name_; }
  uint32_t id() const { return id_; }
  const std::vector<float>& samples() const { return samples_; }
  int sampleRate() const { return sampleRate_; }
  // Seconds at pitch 1.
  float length() const;
  // What a backend is handed; valid while the clip lives.
  ClipSamples View() const { return {id_, name_, samples_, sampleRate_}; }

  AudioClip(std::string name, std::vector<float> samples, int sampleRate, uint32_t id);

 private:
  std::string name_;
  std::vector<float> samples_;
  int sampleRate_;
  uint32_t id_;
};

}  // namespace sledrun
