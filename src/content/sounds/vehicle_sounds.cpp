// The engine's tone is built exactly periodic in its loop (whole numbers of firings and turns), and
// only its noise needs the crossfade that closes a loop.
#include "content/sounds/vehicle_sounds.h"

#include <algorithm>
#include <cmath>

#include "content/sounds/biquad.h"
#include "content/sounds/noise.h"
#include "content/sounds/oscillator.h"

namespace sledrun::synth {

Samples EngineLoop(uint32_t seed) {
  constexpr float kLoop = 1.0f;
  constexpr float kRev = 40;     // turns per second
  constexpr int kFirings = 80;   // per loop: two per turn
  Noise noise(seed);
  const size_t n = static_cast<size_t>(ToSamples(kLoop));

  // Firings: each a short pop ringing in the exhaust. A pop near the end rings on into the start,
  // so the buffer is folded onto itself.
  Samples pops = Silence(kLoop + 0.1f);
  float cylinder[4];
  for (float& c : cylinder) c = noise.Uniform(0.8f, 1.0f);
  for (int k = 0; k < kFirings; ++k) {
    const float at = static_cast<float>(k) / kFirings * kLoop;
    const float amp = cylinder[k % 4];
    AddMode(pops, at, 110, 0.012f, amp);
    AddMode(pops, at, 430, 0.006f, 0.6f * amp);
    AddMode(pops, at, 1150, 0.002f, 0.25f * amp);
  }
  Samples tone(n, 0.0f);
  for (size_t i = 0; i < pops.size(); ++i) tone[i % n] += pops[i];
  // The turning shaft's hum, a whole number of cycles per loop.
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) * kDt;
    tone[i] += 0.25f * std::sin(kTwoPi * kRev * t) + 0.15f * std::sin(kTwoPi * 2 * kRev * t + 0.7f);
  }

  // Propeller wash: noise swelling with each blade pass, crossfaded into a loop.
  const size_t extra = static_cast<size_t>(ToSamples(0.1f));
  Samples wash(n + extra, 0.0f);
  Biquad air(Biquad::Type::BandPass, 1100, 0.8f);
  for (size_t i = 0; i < wash.size(); ++i) {
    const float t = static_cast<float>(i) * kDt;
    const float blade = 0.5f + 0.5f * std::sin(kTwoPi * 2 * kRev * t);
    wash[i] = (0.3f + 0.7f * blade * blade) * air.Process(noise.Pink());
  }
  wash = CloseLoop(wash, static_cast<int>(n));

  Samples out(n);
  for (size_t i = 0; i < n; ++i) out[i] = tone[i] + 0.9f * wash[i];
  RemoveDc(out);
  Normalize(out, 0.8f);
  return out;
}

Samples LowFuelWarning() {
  Samples out = Silence(0.75f);
  Oscillator square(Oscillator::Shape::Square);
  Biquad soften(Biquad::Type::LowPass, 3500, 0.7f);
  const float beeps[][2] = {{0.0f, 0.14f}, {0.24f, 0.38f}};
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) * kDt;
    float gate = 0;
    for (const auto& b : beeps) {
      if (t >= b[0] && t < b[1]) gate = std::min({1.0f, (t - b[0]) / 0.004f, (b[1] - t) / 0.006f});
    }
    out[i] = gate * soften.Process(square.Next(1046.5f));
  }
  Normalize(out, 0.8f);
  return out;
}

}  // namespace sledrun::synth
