// Impacts are a falling-pitch thud for the weight, vibration modes for the material and filtered
// noise for the snow.
#include "content/sounds/impact_sounds.h"

#include <cmath>

#include "content/sounds/biquad.h"
#include "content/sounds/noise.h"
#include "content/sounds/tones.h"

namespace sledrun::synth {
namespace {

// A sine whose pitch drops from f0 to f1 (time constant drop), dying with tau: the weight of a hit.
Samples Thud(float seconds, float f0, float f1, float drop, float tau) {
  Samples out = Silence(seconds);
  float phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) * kDt;
    const float f = f1 + (f0 - f1) * std::exp(-t / drop);
    const float attack = std::min(1.0f, t / 0.002f);
    out[i] = attack * std::exp(-t / tau) * std::sin(kTwoPi * phase);
    phase += f * kDt;
    if (phase >= 1) phase -= 1;
  }
  return out;
}

}  // namespace

Samples Crash(uint32_t seed) {
  Noise noise(seed);
  Samples out = Silence(1.2f);
  AddAt(out, Thud(0.6f, 120, 42, 0.05f, 0.14f), 0, 0.9f);
  // The body tumbles on: two smaller thumps.
  AddAt(out, Thud(0.4f, 100, 50, 0.04f, 0.09f), 0.27f, 0.45f);
  AddAt(out, Thud(0.3f, 90, 55, 0.03f, 0.07f), 0.52f, 0.22f);
  AddAt(out, NoiseBurst(noise, 0.8f, Biquad::Type::BandPass, 900, 0.7f, 0.003f, 0.16f), 0, 0.9f);
  AddAt(out, NoiseBurst(noise, 1.0f, Biquad::Type::LowPass, 500, 0.7f, 0.004f, 0.25f), 0, 0.6f);
  AddAt(out, NoiseBurst(noise, 0.3f, Biquad::Type::BandPass, 700, 0.8f, 0.002f, 0.07f), 0.27f, 0.4f);
  // Splinters: bright short rings, thick at first, thinning out.
  for (int k = 0; k < 45; ++k) {
    const float u = noise.Uniform(0, 1);
    const float at = 0.005f + 0.55f * u * u;
    const float amp = noise.Uniform(0.15f, 0.5f) * std::exp(-at / 0.3f);
    AddMode(out, at, noise.Uniform(1200, 4500), noise.Uniform(0.002f, 0.007f), amp);
    AddAt(out, NoiseBurst(noise, 0.004f, Biquad::Type::HighPass, 2500, 0.7f, 0.0003f, 0.001f), at, amp);
  }
  out.resize(static_cast<size_t>(ToSamples(1.2f)));
  RemoveDc(out);
  FadeOut(out, 0.15f);
  Normalize(out, 0.9f);
  return out;
}

Samples SledImpact(uint32_t seed) {
  Noise noise(seed);
  Samples out = Silence(0.4f);
  AddAt(out, Thud(0.4f, noise.Uniform(130, 170), noise.Uniform(55, 75), 0.02f, noise.Uniform(0.05f, 0.08f)), 0, 0.8f);
  const float wood = noise.Uniform(180, 260);
  AddMode(out, 0, wood, 0.06f, 0.4f);
  AddMode(out, 0, wood * noise.Uniform(2.2f, 2.5f), 0.035f, 0.25f);
  AddMode(out, 0, wood * noise.Uniform(3.9f, 4.4f), 0.02f, 0.12f);
  AddAt(out, NoiseBurst(noise, 0.3f, Biquad::Type::LowPass, noise.Uniform(1200, 1900), 0.7f, 0.001f, 0.04f), 0, 0.6f);
  out.resize(static_cast<size_t>(ToSamples(0.4f)));
  RemoveDc(out);
  FadeOut(out, 0.05f);
  Normalize(out, 0.9f);
  return out;
}

Samples ImpactPaper(uint32_t seed) {
  Noise noise(seed);
  Samples out = Silence(0.22f);
  // A crinkle is a handful of tiny bright bursts close together.
  for (int k = 0; k < 7; ++k) {
    const float at = k == 0 ? 0 : noise.Uniform(0.003f, 0.09f);
    const float amp = (k == 0 ? 1.0f : noise.Uniform(0.25f, 0.7f)) * std::exp(-at / 0.06f);
    AddAt(out, NoiseBurst(noise, 0.03f, Biquad::Type::BandPass, noise.Uniform(2200, 4200), 1.2f, 0.0005f,
                          noise.Uniform(0.003f, 0.009f)), at, amp);
  }
  AddAt(out, Thud(0.1f, 260, 180, 0.01f, 0.02f), 0, 0.35f);
  out.resize(static_cast<size_t>(ToSamples(0.22f)));
  RemoveDc(out);
  FadeOut(out, 0.03f);
  Normalize(out, 0.9f);
  return out;
}

Samples HollowImpact(uint32_t seed) {
  Noise noise(seed);
  Samples out = Silence(0.6f);
  AddAt(out, NoiseBurst(noise, 0.01f, Biquad::Type::LowPass, 3000, 0.7f, 0.0003f, 0.0015f), 0, 0.5f);
  // The air inside rings low and long; the walls' modes are inharmonic and shorter.
  constexpr float kModes[][3] = {{142, 0.16f, 0.8f}, {318, 0.09f, 0.45f}, {527, 0.06f, 0.3f},
                                 {861, 0.035f, 0.2f}, {1234, 0.02f, 0.12f}};
  for (const auto& m : kModes) AddMode(out, 0, m[0], m[1], m[2]);
  out.resize(static_cast<size_t>(ToSamples(0.6f)));
  RemoveDc(out);
  FadeOut(out, 0.08f);
  Normalize(out, 0.9f);
  return out;
}

Samples ScrapeLoop(uint32_t seed) {
  constexpr float kLoop = 2.0f;
  constexpr float kExtra = 0.15f;
  Noise noise(seed);
  const size_t n = static_cast<size_t>(ToSamples(kLoop + kExtra));
  Samples out(n, 0.0f);
  Biquad hiss(Biquad::Type::BandPass, 1800, 0.6f);
  Biquad ice(Biquad::Type::HighPass, 4500, 0.7f);
  Biquad rumble(Biquad::Type::LowPass, 180, 0.7f);
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) * kDt;
    // The runners' pressure wobbles at rates that repeat exactly once per loop.
    const float wobble = 1 + 0.15f * std::sin(kTwoPi * 3 * t / kLoop) + 0.08f * std::sin(kTwoPi * 7 * t / kLoop + 1);
    const float pink = noise.Pink();
    out[i] = wobble * (0.55f * hiss.Process(pink) + 0.12f * ice.Process(noise.White()) +
                       0.15f * rumble.Process(noise.Brown()));
  }
  // Crunch: ice crystals breaking under the runners.
  const int grains = static_cast<int>(130 * (kLoop + kExtra));
  for (int k = 0; k < grains; ++k) {
    const float at = noise.Uniform(0, kLoop + kExtra - 0.01f);
    AddAt(out, NoiseBurst(noise, 0.006f, Biquad::Type::BandPass, noise.Uniform(1000, 3500), 2, 0.0004f,
                          noise.Uniform(0.0008f, 0.002f)), at, noise.Uniform(0.1f, 0.45f));
  }
  out.resize(n);
  Samples loop = CloseLoop(out, ToSamples(kLoop));
  RemoveDc(loop);
  Normalize(loop, 0.8f);
  return loop;
}

}  // namespace sledrun::synth
