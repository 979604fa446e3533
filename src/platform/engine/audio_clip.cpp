// Clip identities come from one counter for the whole process.
#include "platform/engine/audio_clip.h"

#include <algorithm>

namespace sledrun {
namespace {
// Builds clips whose samples are either converted to 16-bit PCM at once or left to a maker until
// first needed. Both kinds take their identity from this counter at creation, and a deferred clip
// fills its samples later, under once_.
std::atomic<uint32_t> g_nextClipId{1};

std::vector<int16_t> Pcm16(const std::vector<float>& samples) {
  std::vector<int16_t> pcm(samples.size());
  std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) { return ToPcm16(s); });
  return pcm;
}
}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate, uint32_t id)
    : name_(std::move(name)), samples_(Pcm16(samples)), made_(true), sampleRate_(sampleRate), id_(id) {}

AudioClip::AudioClip(std::string name, Maker maker, int sampleRate, uint32_t id)
    : name_(std::move(name)), maker_(std::move(maker)), made_(false), sampleRate_(sampleRate), id_(id) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int sampleRate) {
  return std::make_shared<AudioClip>(std::move(name), std::move(samples), sampleRate, g_nextClipId++);
}

std::shared_ptr<AudioClip> AudioClip::CreateDeferred(std::string name, Maker maker, int sampleRate) {
  return std::make_shared<AudioClip>(std::move(name), std::move(maker), sampleRate, g_nextClipId++);
}

void AudioClip::MakeSlow() const {
  std::call_once(once_, [this] {
    samples_ = Pcm16(maker_());
    maker_ = nullptr;  // what it captured is no longer needed
    // Must follow the write to samples_: the release pairs with the acquire in Make, so a thread
    // that reads true also sees the finished samples.
    made_.store(true, std::memory_order_release);
  });
}

// Makes a deferred clip's samples first; 22050 samples at 44100 give 0.5.
float AudioClip::length() const {
  const size_t n = samples().size();
  return sampleRate_ > 0 ? static_cast<float>(static_cast<double>(n) / sampleRate_) : 0.0f;
}

}  // namespace sledrun
