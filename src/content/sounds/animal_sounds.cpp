// Calls are shaped as the animals make them: whistled glides for songbirds, a buzzing voice through
// formants for crows, a pitched hum with breath for owls and wolves; the forest's reverb sets them
// at a distance.
#include "content/sounds/animal_sounds.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/sounds/biquad.h"
#include "content/sounds/noise.h"
#include "content/sounds/oscillator.h"
#include "content/sounds/reverb.h"
#include "content/sounds/tones.h"

namespace sledrun::synth {
namespace {

// A whistle with vibrato: a songbird's warbled note.
Samples Warble(float freq, float seconds, float vibratoRate, float vibratoDepth) {
  Samples out = Silence(seconds);
  float phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) * kDt;
    const float u = t / seconds;
    const float env = std::sin(3.14159265f * u);
    out[i] = env * env * std::sin(kTwoPi * phase);
    phase += freq * (1 + vibratoDepth * std::sin(kTwoPi * vibratoRate * t)) * kDt;
    if (phase >= 1) phase -= 1;
  }
  return out;
}

// A hummed call: a fundamental with a few harmonics following a pitch contour, with breath noise.
// contour(u) gives the pitch at u = 0..1 through the call; harmonics[k] is the share of harmonic k+1.
template <class Contour>
Samples Hum(Noise& noise, float seconds, Contour contour, const std::vector<float>& harmonics, float attack,
            float release, float breath) {
  Samples out = Silence(seconds);
  Biquad breathFilter;
  float phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) * kDt;
    const float f = contour(t / seconds);
    if (i % 64 == 0) breathFilter.Set(Biquad::Type::BandPass, 2 * f, 3);
    // sin(k x) for every k from one sine and cosine: sin((k+1)x) = 2 cos x sin(kx) - sin((k-1)x).
    const float s1 = std::sin(kTwoPi * phase), c2 = 2 * std::cos(kTwoPi * phase);
    float prev = 0, cur = s1, v = 0;
    for (float h : harmonics) {
      v += h * cur;
      const float next = c2 * cur - prev;
      prev = cur;
      cur = next;
    }
    const float env = std::min({1.0f, t / attack, (seconds - t) / release});
    out[i] = env * (v + breath * breathFilter.Process(noise.White()));
    phase += f * kDt;
    if (phase >= 1) phase -= 1;
  }
  return out;
}

Samples Finish(Samples s, float peak) {
  RemoveDc(s);
  FadeIn(s, 0.005f);
  FadeOut(s, 0.1f);
  Normalize(s, peak);
  return s;
}

}  // namespace

Samples SmallBirds(uint32_t seed) {
  Noise noise(seed * 2654435761u + 1);
  const int kind = static_cast<int>(seed % 4);
  Samples out = Silence(2.0f);
  if (kind == 0) {
    // Two clear falling whistles: "fee-bee".
    AddAt(out, Glide(4100, 3900, 0.34f), 0.02f, 0.9f);
    AddAt(out, Glide(3450, 3250, 0.4f), 0.45f, 0.8f);
    AddAt(out, Glide(4100, 3900, 0.34f), 1.2f, 0.6f);
    AddAt(out, Glide(3450, 3250, 0.4f), 1.6f, 0.5f);
  } else if (kind == 1) {
    // A trill running down, then rising "tsip"s.
    float at = 0.02f;
    for (int k = 0; k < 14; ++k, at += 0.055f) AddAt(out, Glide(5400 - 40.0f * k, 4300 - 40.0f * k, 0.036f), at, 0.8f);
    for (int k = 0; k < 3; ++k, at += 0.16f) AddAt(out, Glide(3800, 6200, 0.07f), at + 0.1f, 0.7f);
  } else if (kind == 2) {
    // Twitter: quick chirps sweeping up and down.
    float at = 0.02f;
    while (at < 1.6f) {
      const float seconds = noise.Uniform(0.03f, 0.09f);
      const float f0 = noise.Uniform(3000, 7000);
      const float f1 = std::clamp(f0 * noise.Uniform(0.6f, 1.6f), 2500.0f, 8000.0f);
      AddAt(out, Glide(f0, f1, seconds), at, noise.Uniform(0.4f, 0.9f));
      at += seconds + noise.Uniform(0.03f, 0.15f);
    }
  } else {
    // A warbled song of short phrases.
    float at = 0.02f;
    for (int phrase = 0; phrase < 5; ++phrase) {
      const int notes = noise.Int(2, 4);
      for (int k = 0; k < notes; ++k) {
        const float seconds = noise.Uniform(0.06f, 0.14f);
        AddAt(out, Warble(noise.Uniform(2500, 4500), seconds, noise.Uniform(28, 40), 0.04f), at, noise.Uniform(0.5f, 0.9f));
        at += seconds + 0.015f;
      }
      at += noise.Uniform(0.08f, 0.18f);
    }
  }
  out.resize(static_cast<size_t>(ToSamples(2.0f)));
  return Finish(Reverb(0.35f, 0.5f).Apply(out, 0.3f, 0.4f), 0.85f);
}

Samples Crow(uint32_t seed) {
  Noise noise(seed * 40503u + 3);
  const int caws = 2 + static_cast<int>(seed % 2);
  Samples out = Silence(0.1f);
  float at = 0.02f;
  for (int c = 0; c < caws; ++c) {
    const float seconds = noise.Uniform(0.28f, 0.38f);
    const float base = noise.Uniform(480, 560);
    Samples caw = Silence(seconds);
    Oscillator voice(Oscillator::Shape::Saw);
    Biquad f1(Biquad::Type::BandPass, 1300, 4), f2(Biquad::Type::BandPass, 2100, 5), f3(Biquad::Type::BandPass, 3200, 6);
    Biquad rasp(Biquad::Type::BandPass, 1800, 1);
    float jitter = 0;
    for (size_t i = 0; i < caw.size(); ++i) {
      const float t = static_cast<float>(i) * kDt;
      const float u = t / seconds;
      // Up into the caw and sagging at its end; the hoarse voice wavers from cycle to cycle.
      jitter = 0.995f * jitter + 0.004f * noise.White();
      const float f = base * (u < 0.3f ? 1 + 0.5f * u : 1.15f - 0.35f * (u - 0.3f)) * (1 + jitter);
      const float v = voice.Next(f);
      const float env = std::min({1.0f, t / 0.025f, (seconds - t) / 0.06f});
      const float pulse = std::max(0.0f, v);
      caw[i] = env * (f1.Process(v) + 0.7f * f2.Process(v) + 0.4f * f3.Process(v) +
                      0.9f * rasp.Process(pulse * noise.White()));
    }
    AddAt(out, caw, at, noise.Uniform(0.8f, 1.0f));
    at += seconds + noise.Uniform(0.18f, 0.3f);
  }
  return Finish(Reverb(0.45f, 0.6f).Apply(out, 0.35f, 0.6f), 0.85f);
}

Samples Woodpecker(uint32_t seed) {
  Noise noise(seed * 69069u + 5);
  Samples out = Silence(0.1f);
  const int knocks = noise.Int(16, 23);
  float interval = 1 / noise.Uniform(16, 20);
  const float base = noise.Uniform(650, 900);
  float at = 0.02f;
  for (int k = 0; k < knocks; ++k) {
    // Full strength from the third knock, then a slow weakening, the last ones slower.
    const float amp = std::min(1.0f, 0.5f + 0.25f * static_cast<float>(k)) * std::pow(0.97f, static_cast<float>(k)) *
                      noise.Uniform(0.85f, 1.0f);
    AddAt(out, NoiseBurst(noise, 0.004f, Biquad::Type::HighPass, 2000, 0.7f, 0.0001f, 0.0007f), at, 0.6f * amp);
    AddMode(out, at, base, 0.012f, amp);
    AddMode(out, at, base * 1.6f, 0.008f, 0.7f * amp);
    AddMode(out, at, base * 2.7f, 0.005f, 0.5f * amp);
    AddMode(out, at, base * 4.1f, 0.003f, 0.3f * amp);
    AddMode(out, at, 320, 0.02f, 0.3f * amp);  // the trunk
    at += interval;
    if (k > knocks - 6) interval *= 1.06f;
  }
  return Finish(Reverb(0.5f, 0.4f).Apply(out, 0.4f, 0.7f), 0.85f);
}

Samples Nightjar(uint32_t seed) {
  Noise noise(seed * 22695477u + 9);
  const float length = noise.Uniform(2.4f, 3.0f);
  Samples out = Silence(length);
  // Alternating stretches: lower and slower, then higher and faster.
  std::vector<float> switches;
  for (float t = noise.Uniform(0.4f, 0.7f); t < length; t += noise.Uniform(0.35f, 0.7f)) switches.push_back(t);
  float carrier = 0, pulse = 0, high = 0;
  Biquad hiss(Biquad::Type::BandPass, 3000, 1);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) * kDt;
    const auto stretch = std::upper_bound(switches.begin(), switches.end(), t) - switches.begin();
    const float target = stretch % 2 == 0 ? 0.0f : 1.0f;
    high += (target - high) * 0.0005f;  // a smooth change over some 50 ms
    const float f = 1450 + 350 * high;
    const float rate = 38 + 6 * high;
    const float shape = 0.5f + 0.5f * std::cos(kTwoPi * pulse);
    const float env = std::min({1.0f, t / 0.15f, (length - t) / 0.3f});
    out[i] = env * shape * shape * shape *
             (std::sin(kTwoPi * carrier) + 0.3f * std::sin(2 * kTwoPi * carrier) + 0.1f * hiss.Process(noise.White()));
    carrier += f * kDt;
    pulse += rate * kDt;
    carrier -= std::floor(carrier);
    pulse -= std::floor(pulse);
  }
  return Finish(Reverb(0.45f, 0.5f).Apply(out, 0.3f, 0.6f), 0.85f);
}

Samples Owl(uint32_t seed) {
  Noise noise(seed * 1103515245u + 11);
  const int kind = static_cast<int>(seed % 3);
  const float f0 = noise.Uniform(380, 440);
  const std::vector<float> harmonics{1.0f, 0.12f, 0.04f};
  // A hoot swells slightly in pitch and sags at its end.
  auto hoot = [&](float seconds, float quaver) {
    auto contour = [f0, quaver, seconds](float u) {
      const float q = quaver > 0 ? 1 + 0.03f * std::sin(kTwoPi * quaver * u * seconds) * std::min(1.0f, u * 4) : 1.0f;
      return f0 * (1 + 0.05f * std::sin(3.14159265f * std::min(1.0f, u * 1.6f)) - 0.06f * u * u) * q;
    };
    return Hum(noise, seconds, contour, harmonics, 0.05f, 0.12f, 0.05f);
  };
  Samples out = Silence(0.1f);
  if (kind == 0) {
    // "Hoo ... hu-hoooooo", the last note quavering.
    AddAt(out, hoot(0.45f, 0), 0.02f);
    AddAt(out, hoot(0.12f, 0), 1.35f, 0.7f);
    AddAt(out, hoot(0.95f, 9), 1.62f);
  } else if (kind == 1) {
    // "Hoo, hu-hoo, hoo, hoo."
    const float times[][2] = {{0.02f, 0.35f}, {0.55f, 0.12f}, {0.72f, 0.3f}, {1.25f, 0.35f}, {1.85f, 0.4f}};
    for (const auto& h : times) AddAt(out, hoot(h[1], 0), h[0], h[1] < 0.2f ? 0.7f : 1.0f);
  } else {
    AddAt(out, hoot(0.5f, 0), 0.02f);
    AddAt(out, hoot(0.6f, 7), 0.9f, 0.9f);
  }
  return Finish(Reverb(0.5f, 0.5f).Apply(out, 0.4f, 1.0f), 0.85f);
}

Samples Wolf(uint32_t seed) {
  Noise noise(seed * 134775813u + 17);
  const std::vector<float> harmonics{1.0f, 0.45f, 0.2f, 0.1f, 0.05f, 0.03f};
  auto howl = [&](float seconds, float start, float peak, float end) {
    const float drift = noise.Uniform(0, kTwoPi);
    auto contour = [=](float u) {
      // Up to the held note, wavering on it, then falling away.
      float f = u < 0.2f ? start * std::pow(peak / start, std::sin(1.5707963f * u / 0.2f))
                         : u < 0.75f ? peak : peak * std::pow(end / peak, (u - 0.75f) / 0.25f);
      const float hold = std::clamp((u - 0.15f) * 8, 0.0f, 1.0f);
      f *= 1 + hold * (0.012f * std::sin(kTwoPi * 5 * u * seconds) + 0.02f * std::sin(kTwoPi * 0.4f * u * seconds + drift));
      return f;
    };
    return Hum(noise, seconds, contour, harmonics, 0.25f, 0.6f, 0.06f);
  };
  const float peak = noise.Uniform(560, 680);
  Samples out = Silence(0.1f);
  AddAt(out, howl(noise.Uniform(3.0f, 3.6f), noise.Uniform(300, 360), peak, noise.Uniform(360, 420)), 0.02f);
  if (seed % 3 == 2) {
    AddAt(out, howl(2.8f, 380, peak * 1.26f, 450), 0.9f, 0.6f);  // a second wolf a third above
  }
  return Finish(Reverb(0.6f, 0.5f).Apply(out, 0.45f, 1.2f), 0.85f);
}

}  // namespace sledrun::synth
