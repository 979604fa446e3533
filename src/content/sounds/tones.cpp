// Shared tone generators of the clip families.
#include "content/sounds/tones.h"

#include <algorithm>
#include <cmath>

namespace sledrun::synth {

Samples Chime(float freq, float seconds, float tau, float brightness) {
  Samples out = Silence(seconds);
  float amp = 1;
  // Harmonics stop below 19845 Hz, short of the 22050 Hz limit past which they would fold back as
  // false tones. A 4000 Hz chime gets four, since the fifth would be 20000 Hz.
  for (int k = 1; k <= 6 && k * freq < 0.45f * kSampleRate; ++k) {
    // Higher harmonics of a struck string die sooner.
    const float harmonicTau = tau / (1 + 0.4f * static_cast<float>(k - 1));
    AddMode(out, 0, freq * static_cast<float>(k), harmonicTau, amp);
    amp *= brightness;
  }
  // AddMode may have grown the buffer past seconds. The cut must come before FadeOut, which would
  // otherwise fade the part thrown away and leave a step at the end.
  out.resize(static_cast<size_t>(ToSamples(seconds)));
  FadeIn(out, 0.002f);
  FadeOut(out, 0.01f);
  return out;
}

Samples Bell(float freq, float seconds, float tau) {
  constexpr float kRatios[] = {1.0f, 2.756f, 5.404f, 8.933f};
  constexpr float kAmps[] = {1.0f, 0.5f, 0.25f, 0.12f};
  Samples out = Silence(seconds);
  for (int k = 0; k < 4; ++k) {
    // The ratios ascend, so once one partial is too high the rest are too.
    if (freq * kRatios[k] > 0.45f * kSampleRate) break;
    AddMode(out, 0, freq * kRatios[k], tau / (1 + static_cast<float>(k)), kAmps[k]);
  }
  out.resize(static_cast<size_t>(ToSamples(seconds)));
  FadeIn(out, 0.001f);
  FadeOut(out, 0.01f);
  return out;
}

Samples Glide(float f0, float f1, float seconds) {
  Samples out = Silence(seconds);
  const size_t n = out.size();
  float phase = 0;
  for (size_t i = 0; i < n; ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(n);
    // Equal times cover equal pitch ratios: from 400 to 1600 Hz the midpoint is 800, not 1000.
    // Both ends must be above zero.
    const float f = f0 * std::pow(f1 / f0, u);
    const float env = std::sin(3.14159265f * u);
    out[i] = env * env * (std::sin(kTwoPi * phase) + 0.08f * std::sin(2 * kTwoPi * phase));
    // Phase is summed in cycles, so the changing frequency bends the wave without jumps; wrapping
    // it at 1 keeps float precision on long glides.
    phase += f * kDt;
    if (phase >= 1) phase -= 1;
  }
  return out;
}

Samples NoiseBurst(Noise& noise, float seconds, Biquad::Type type, float freq, float q, float attack, float tau) {
  Samples out = Silence(seconds);
  Biquad filter(type, freq, q);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) * kDt;
    // With attack zero the first branch is never taken, so nothing divides by zero and the decay
    // starts at once.
    const float env = t < attack ? t / attack : std::exp(-(t - attack) / tau);
    out[i] = env * filter.Process(noise.White());
  }
  FadeOut(out, std::min(0.005f, seconds / 4));
  return out;
}

}  // namespace sledrun::synth
