// A squawk is a buzzy voice through a bird's formants, roughened by a fast flutter.
#include "content/sounds/creature_sounds.h"

#include <algorithm>
#include <cmath>

#include "content/sounds/biquad.h"
#include "content/sounds/noise.h"
#include "content/sounds/oscillator.h"
#include "content/sounds/tones.h"

namespace sledrun::synth {

// Builds three short clips from noise and simple voices, with the seed settling pitch, timing and
// level. The cry sends a saw and white noise through band passes, the wing beat sweeps a low pass
// over noise, and the step scatters tiny bursts. Each clip is normalized last, so its peak is set
// on the finished, faded shape.
Samples BirdPain(uint32_t seed) {
  Noise noise(seed);
  const float length = noise.Uniform(0.28f, 0.36f);
  const float fStart = noise.Uniform(1700, 2200);
  const float fEnd = noise.Uniform(900, 1200);
  const float flutter = noise.Uniform(60, 85);
  Samples out = Silence(length + 0.02f);
  Oscillator voice(Oscillator::Shape::Saw);
  Oscillator rough(Oscillator::Shape::Sine);
  Biquad formant1(Biquad::Type::BandPass, 2400, 2);
  Biquad formant2(Biquad::Type::BandPass, 3800, 3);
  Biquad hiss(Biquad::Type::BandPass, 3000, 1);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) * kDt;
    // Capped at 1 so the pitch rests at fEnd through the 0.02 s tail. Both halves of the curve
    // below give 1.06 * fStart at u = 0.1, so the pitch does not jump.
    const float u = std::min(1.0f, t / length);
    // A short rise into the cry, then the long fall.
    const float f = u < 0.1f ? fStart * (1 + 0.6f * u) : fStart * 1.06f * std::pow(fEnd / (fStart * 1.06f), (u - 0.1f) / 0.9f);
    // Stays full until half of length is left, then falls straight to zero; the inner max keeps
    // the tail silent instead of negative.
    const float env = std::min({1.0f, t / 0.008f, std::max(0.0f, (length - t) / (0.5f * length))});
    const float am = 0.4f + 0.6f * rough.Next(flutter);
    const float v = voice.Next(f);
    out[i] = env * am * (formant1.Process(v) + 0.7f * formant2.Process(v) + 0.5f * hiss.Process(noise.White()));
  }
  RemoveDc(out);
  FadeOut(out, 0.01f);
  Normalize(out, 0.9f);
  return out;
}

Samples BirdFlap(uint32_t seed) {
  Noise noise(seed);
  Samples out = Silence(0.13f);
  Biquad air;
  const float top = noise.Uniform(1800, 2800);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) * kDt;
    // The wing's push dulls as it slows.
    if (i % 16 == 0) air.Set(Biquad::Type::LowPass, top * std::exp(-t / 0.03f) + 350, 0.9f);
    // Both branches give 1 at 7 ms, so the level peaks there without a step.
    const float env = t < 0.007f ? t / 0.007f : std::exp(-(t - 0.007f) / 0.025f);
    out[i] = env * air.Process(noise.White());
  }
  AddMode(out, 0.004f, noise.Uniform(110, 160), 0.015f, 0.25f);
  out.resize(static_cast<size_t>(ToSamples(0.13f)));
  RemoveDc(out);
  FadeOut(out, 0.02f);
  Normalize(out, 0.9f);
  return out;
}

Samples HedgehogFootstep(uint32_t seed) {
  Noise noise(seed);
  Samples out = Silence(0.07f);
  const int grains = noise.Int(2, 5);
  for (int k = 0; k < grains; ++k) {
    // The first grain lands at once and at full level, so the step starts clearly however the
    // others scatter.
    const float at = k == 0 ? 0 : noise.Uniform(0.002f, 0.025f);
    AddAt(out, NoiseBurst(noise, 0.008f, Biquad::Type::BandPass, noise.Uniform(2000, 5000), 1.5f, 0.0003f,
                          noise.Uniform(0.0008f, 0.002f)), at, k == 0 ? 1.0f : noise.Uniform(0.4f, 1.0f));
  }
  AddMode(out, 0, noise.Uniform(300, 450), 0.006f, 0.12f);
  out.resize(static_cast<size_t>(ToSamples(0.07f)));
  RemoveDc(out);
  FadeOut(out, 0.01f);
  Normalize(out, 0.9f);
  return out;
}

}  // namespace sledrun::synth
