// Clip identities come from one counter for the whole process.
#include "platform/engine/audio_clip.h"

#include <atomic>

namespace sledrun {
namespace {
std::atomic<uint32_t> g_nextClipId{1};
}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate, uint32_t id)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate), id_(id) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int sampleRate) {
  return std::make_shared<AudioClip>(std::move(name), std::move(samples), sampleRate, g_nextClipId++);
}

float AudioClip::length() const {
  return sampleRate_ > 0 ? static_cast<float>(static_cast<double>(samples_.size()) / sampleRate_) : 0.0f;
}

}  // namespace sledrun
