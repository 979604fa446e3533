// Delay lengths are the classic mutually prime set scaled from 44.1 kHz, so the echoes never line up.
#include "content/sounds/reverb.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace sledrun::synth {

Samples Reverb::Apply(const Samples& dry, float wet, float tailSeconds) const {
  constexpr std::array<int, 6> kCombs{1116, 1188, 1277, 1356, 1422, 1491};
  constexpr std::array<int, 3> kAllPasses{556, 441, 341};
  const float feedback = 0.7f + 0.28f * size_;
  const size_t n = dry.size() + static_cast<size_t>(ToSamples(tailSeconds));

  // The dry sound padded with the tail's silence, and each delay line walked in stretches that end
  // where it wraps: the per-sample loops then test nothing, which is most of a clip's making.
  Samples in(n, 0.0f);
  std::copy(dry.begin(), dry.end(), in.begin());
  Samples sum(n, 0.0f);
  std::vector<float> line;
  for (int length : kCombs) {
    line.assign(static_cast<size_t>(length), 0.0f);
    float store = 0;
    size_t pos = 0;
    for (size_t i = 0; i < n;) {
      const size_t stretch = std::min(n - i, line.size() - pos);
      float* l = line.data() + pos;
      const float* x = in.data() + i;
      float* acc = sum.data() + i;
      for (size_t k = 0; k < stretch; ++k) {
        const float out = l[k];
        store = out * (1 - damping_) + store * damping_;
        l[k] = x[k] + store * feedback;
        acc[k] += out;
      }
      i += stretch;
      pos += stretch;
      if (pos == line.size()) pos = 0;
    }
  }
  for (int length : kAllPasses) {
    line.assign(static_cast<size_t>(length), 0.0f);
    size_t pos = 0;
    for (size_t i = 0; i < n;) {
      const size_t stretch = std::min(n - i, line.size() - pos);
      float* l = line.data() + pos;
      float* acc = sum.data() + i;
      for (size_t k = 0; k < stretch; ++k) {
        const float buffered = l[k];
        l[k] = acc[k] + buffered * 0.5f;
        acc[k] = buffered - acc[k];
      }
      i += stretch;
      pos += stretch;
      if (pos == line.size()) pos = 0;
    }
  }
  // Each comb raises the power of noise by 1 / (1 - feedback^2); dividing that out of the sum makes
  // wet the reverberation's level relative to the dry sound, whatever the size.
  const float wetGain = wet * std::sqrt((1 - feedback * feedback) / static_cast<float>(kCombs.size()));
  for (size_t i = 0; i < n; ++i) in[i] += wetGain * sum[i];
  return in;
}

}  // namespace sledrun::synth
