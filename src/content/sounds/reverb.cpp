// Delay lengths are the classic mutually prime set scaled from 44.1 kHz, so the echoes never line up.
#include "content/sounds/reverb.h"

#include <array>
#include <cmath>
#include <vector>

namespace sledrun::synth {

Samples Reverb::Apply(const Samples& dry, float wet, float tailSeconds) const {
  constexpr std::array<int, 6> kCombs{1116, 1188, 1277, 1356, 1422, 1491};
  constexpr std::array<int, 3> kAllPasses{556, 441, 341};
  const float feedback = 0.7f + 0.28f * size_;
  const size_t n = dry.size() + static_cast<size_t>(ToSamples(tailSeconds));

  Samples sum(n, 0.0f);
  std::vector<float> line;
  for (int length : kCombs) {
    line.assign(static_cast<size_t>(length), 0.0f);
    float store = 0;
    size_t pos = 0;
    for (size_t i = 0; i < n; ++i) {
      const float in = i < dry.size() ? dry[i] : 0.0f;
      const float out = line[pos];
      store = out * (1 - damping_) + store * damping_;
      line[pos] = in + store * feedback;
      sum[i] += out;
      if (++pos == line.size()) pos = 0;
    }
  }
  for (int length : kAllPasses) {
    line.assign(static_cast<size_t>(length), 0.0f);
    size_t pos = 0;
    for (size_t i = 0; i < n; ++i) {
      const float buffered = line[pos];
      line[pos] = sum[i] + buffered * 0.5f;
      sum[i] = buffered - sum[i];
      if (++pos == line.size()) pos = 0;
    }
  }
  Samples out(n, 0.0f);
  // Each comb raises the power of noise by 1 / (1 - feedback^2); dividing that out of the sum makes
  // wet the reverberation's level relative to the dry sound, whatever the size.
  const float wetGain = wet * std::sqrt((1 - feedback * feedback) / static_cast<float>(kCombs.size()));
  for (size_t i = 0; i < n; ++i) out[i] = (i < dry.size() ? dry[i] : 0.0f) + wetGain * sum[i];
  return out;
}

}  // namespace sledrun::synth
