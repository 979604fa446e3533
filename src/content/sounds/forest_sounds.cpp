// Wind and thunder are shaped noise; the creak is a stick-slip train of impulses ringing the wood's
// modes, the way a real creak is made.
#include "content/sounds/forest_sounds.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/sounds/biquad.h"
#include "content/sounds/noise.h"
#include "content/sounds/reverb.h"
#include "content/sounds/tones.h"

namespace sledrun::synth {

Samples WindLoop(uint32_t seed) {
  constexpr float kLoop = 8.0f;
  constexpr float kExtra = 0.5f;
  Noise noise(seed);
  const size_t n = static_cast<size_t>(ToSamples(kLoop + kExtra));
  Samples out(n, 0.0f);
  Biquad whistle1, whistle2;
  Biquad body(Biquad::Type::BandPass, 500, 0.5f);
  Biquad rumble(Biquad::Type::LowPass, 160, 0.7f);
  const float p1 = noise.Uniform(0, kTwoPi), p2 = noise.Uniform(0, kTwoPi), p3 = noise.Uniform(0, kTwoPi);
  // Every slow change runs a whole number of times per loop, so the loop's end meets its start.
  auto wave = [](float t, float cycles, float phase) { return std::sin(kTwoPi * cycles * t / kLoop + phase); };
  float gust = 0;
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) * kDt;
    // Changes this slow are smooth enough when worked out every 32 samples.
    if (i % 32 == 0) {
      whistle1.Set(Biquad::Type::BandPass, 430 + 170 * wave(t, 1, p1) + 60 * wave(t, 3, p2), 5);
      whistle2.Set(Biquad::Type::BandPass, 780 + 240 * wave(t, 2, p3) + 50 * wave(t, 5, p1), 4);
      gust = std::max(0.15f, 0.55f + 0.3f * wave(t, 1, p3) + 0.15f * wave(t, 3, p1) + 0.08f * wave(t, 7, p2));
    }
    const float pink = noise.Pink();
    out[i] = gust * (1.2f * whistle1.Process(pink) + 0.7f * whistle2.Process(pink) + 0.35f * body.Process(pink)) +
             (0.3f + 0.7f * gust) * 0.2f * rumble.Process(noise.Brown());
  }
  Samples loop = CloseLoop(out, ToSamples(kLoop));
  RemoveDc(loop);
  Normalize(loop, 0.85f);
  return loop;
}

Samples Thunder(uint32_t seed) {
  Noise noise(seed * 7919 + 13);
  const int kind = static_cast<int>(seed % 3);  // 0 close, 1 rolling, 2 distant
  const float length = kind == 2 ? 5.0f : 5.5f;
  const size_t n = static_cast<size_t>(ToSamples(length));

  // The rolls: swells of rumble, the later ones weaker, each rising fast and dying slowly.
  struct Roll {
    float at, rise, tau, amp;
  };
  std::vector<Roll> rolls;
  float at = kind == 2 ? 0.25f : 0.02f;
  for (int k = 0; k < 7 && at < length - 1.0f; ++k) {
    rolls.push_back({at, noise.Uniform(0.04f, kind == 2 ? 0.4f : 0.15f), noise.Uniform(0.3f, 0.9f),
                     noise.Uniform(0.5f, 1.0f) * std::exp(-at / 1.6f)});
    at += noise.Uniform(0.25f, 0.8f);
  }
  Samples out(n, 0.0f);
  Biquad low1(Biquad::Type::LowPass, kind == 2 ? 170.0f : 260.0f, 0.7f);
  Biquad low2(Biquad::Type::LowPass, kind == 2 ? 170.0f : 260.0f, 0.7f);
  Biquad mid(Biquad::Type::BandPass, kind == 2 ? 250.0f : 420.0f, 0.8f);
  float env = 0;  // worked out every 8 samples: the swells take tenths of seconds
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) * kDt;
    if (i % 8 == 0) {
      env = 0;
      for (const Roll& r : rolls) {
        if (t < r.at) continue;
        const float d = t - r.at;
        env += r.amp * (d < r.rise ? d / r.rise : std::exp(-(d - r.rise) / r.tau));
      }
    }
    const float brown = noise.Brown();
    out[i] = env * (low2.Process(low1.Process(brown)) * 2.2f + (kind == 2 ? 0.3f : 0.8f) * mid.Process(brown));
  }
  if (kind != 2) {
    // The crack of the strike: a few sharp tears of broadband noise.
    const float crackAt = kind == 0 ? 0.0f : 0.12f;
    const float crackAmp = kind == 0 ? 1.2f : 0.6f;
    for (int k = 0; k < 5; ++k) {
      AddAt(out, NoiseBurst(noise, 0.06f, Biquad::Type::HighPass, 600, 0.7f, 0.0008f, noise.Uniform(0.006f, 0.02f)),
            crackAt + noise.Uniform(0, 0.07f), crackAmp * noise.Uniform(0.5f, 1.0f));
    }
  }
  out.resize(n);
  out = Reverb(0.7f, 0.7f).Apply(out, 0.4f, 1.0f);
  RemoveDc(out);
  FadeIn(out, 0.003f);
  FadeOut(out, 0.8f);
  Normalize(out, 0.9f);
  return out;
}

Samples WoodCrackling(uint32_t seed) {
  Noise noise(seed * 104729 + 7);
  const int kind = static_cast<int>(seed % 3);  // 0 creak then crack, 1 two cracks, 2 a long creak
  Samples out = Silence(1.6f);

  auto creak = [&](float start, float seconds, float rate0, float rate1) {
    // Stick-slip: the fibres catch and let go, each release ringing the trunk.
    const float wood = noise.Uniform(330, 430);
    float t = start;
    while (t < start + seconds) {
      const float u = (t - start) / seconds;
      const float rate = rate0 + (rate1 - rate0) * u + 12 * std::sin(7 * u);
      const float amp = std::sin(3.14159265f * u) * noise.Uniform(0.6f, 1.0f);
      AddMode(out, t, wood, 0.008f, amp);
      AddMode(out, t, wood * 2.3f, 0.005f, 0.6f * amp);
      AddMode(out, t, wood * 3.9f, 0.003f, 0.35f * amp);
      t += (1 / rate) * noise.Uniform(0.85f, 1.15f);
    }
  };
  auto crack = [&](float at, float amp) {
    AddAt(out, NoiseBurst(noise, 0.05f, Biquad::Type::HighPass, 1000, 0.7f, 0.0002f, noise.Uniform(0.003f, 0.006f)), at, amp);
    AddMode(out, at, noise.Uniform(1900, 3200), 0.006f, 0.5f * amp);
    AddMode(out, at, noise.Uniform(130, 180), 0.03f, 0.5f * amp);
  };
  if (kind == 0) {
    creak(0.02f, 0.7f, 30, 80);
    crack(0.78f, 1.0f);
  } else if (kind == 1) {
    crack(0.02f, 0.8f);
    creak(0.15f, 0.3f, 50, 90);
    crack(0.55f, 1.0f);
  } else {
    creak(0.02f, 1.1f, 25, 60);
    crack(1.15f, 0.6f);
  }
  out.resize(static_cast<size_t>(ToSamples(1.6f)));
  out = Reverb(0.45f, 0.5f).Apply(out, 0.35f, 0.0f);
  RemoveDc(out);
  FadeOut(out, 0.15f);
  Normalize(out, 0.9f);
  return out;
}

}  // namespace sledrun::synth
