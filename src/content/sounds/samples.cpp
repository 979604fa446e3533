// Whole-buffer operations of the clip synthesis.
#include "content/sounds/samples.h"

#include <algorithm>
#include <cmath>

namespace sledrun::synth {

// A negative length is clamped to zero and gives an empty buffer; cast straight to size_t it would
// ask for a huge one.
Samples Silence(float seconds) { return Samples(static_cast<size_t>(std::max(0, ToSamples(seconds))), 0.0f); }

// Mixes by adding, so what dst already holds stays. A negative atSeconds is clamped to the start.
// src must be a different buffer from dst, because growing dst would change src under the loop.
void AddAt(Samples& dst, const Samples& src, float atSeconds, float gain) {
  const size_t start = static_cast<size_t>(std::max(0, ToSamples(atSeconds)));
  if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0f);
  for (size_t i = 0; i < src.size(); ++i) dst[start + i] += gain * src[i];
}

// The pair (re, im) turns by w per sample and shrinks by decay; im is the output. Starting at
// (amp, 0) makes the mode begin at zero, without a step. tau must be above zero, as decay divides
// by it.
void AddMode(Samples& dst, float atSeconds, float freq, float tau, float amp) {
  const size_t start = static_cast<size_t>(std::max(0, ToSamples(atSeconds)));
  // A recursive oscillator: each sample is a rotation of the last, damped.
  const double w = kTwoPi * freq / kSampleRate;
  const double decay = std::exp(-1.0 / (tau * kSampleRate));
  const double c = std::cos(w), s = std::sin(w);
  double re = amp, im = 0;
  // Seven time constants leave e^-7, about 0.0009 of amp. A tau of 0.012 s rings for 3704 samples,
  // or 0.084 s, and dst grows to hold them even past the length its caller asked for.
  const size_t n = static_cast<size_t>(tau * 7 * kSampleRate);  // until about -60 dB
  if (dst.size() < start + n) dst.resize(start + n, 0.0f);
  for (size_t i = 0; i < n; ++i) {
    dst[start + i] += static_cast<float>(im);
    const double r = (re * c - im * s) * decay;
    im = (re * s + im * c) * decay;
    re = r;
  }
}

float Peak(const Samples& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

float Rms(const Samples& s) {
  if (s.empty()) return 0;
  double sum = 0;
  for (float v : s) sum += static_cast<double>(v) * v;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

void Scale(Samples& s, float gain) {
  for (float& v : s) v *= gain;
}

void Normalize(Samples& s, float peak) {
  const float p = Peak(s);
  if (p > 0) Scale(s, peak / p);
}

// At least one sample is faded, so the division by n is never by zero, and a fade longer than the
// buffer is shortened to fit. The first sample is multiplied by zero.
void FadeIn(Samples& s, float seconds) {
  const size_t n = std::min(s.size(), static_cast<size_t>(std::max(1, ToSamples(seconds))));
  for (size_t i = 0; i < n; ++i) s[i] *= 0.5f - 0.5f * std::cos(3.14159265f * static_cast<float>(i) / static_cast<float>(n));
}

void FadeOut(Samples& s, float seconds) {
  const size_t n = std::min(s.size(), static_cast<size_t>(std::max(1, ToSamples(seconds))));
  for (size_t i = 0; i < n; ++i) {
    // Counted back from the end, so the last sample becomes exactly zero.
    s[s.size() - 1 - i] *= 0.5f - 0.5f * std::cos(3.14159265f * static_cast<float>(i) / static_cast<float>(n));
  }
}

void RemoveDc(Samples& s) {
  if (s.empty()) return;
  double sum = 0;
  for (float v : s) sum += v;
  const float mean = static_cast<float>(sum / static_cast<double>(s.size()));
  for (float& v : s) v -= mean;
}

Samples CloseLoop(const Samples& x, int loopSamples) {
  const size_t n = static_cast<size_t>(loopSamples);
  Samples out(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(std::min(n, x.size())));
  // Capped at n to stay inside out. With 44100 loop samples and 4410 extra, the first 4410 are
  // blended; without extra samples x comes back unblended.
  const size_t fade = x.size() > n ? std::min(x.size() - n, n) : 0;
  // Equal-power weights keep the level of uncorrelated noise steady through the crossfade.
  for (size_t i = 0; i < fade; ++i) {
    const float a = 1.5707963f * static_cast<float>(i) / static_cast<float>(fade);
    // At i = 0 the weights are 0 and 1, so out[0] is x[n], the true successor of the loop's last
    // sample x[n - 1].
    out[i] = x[i] * std::sin(a) + x[n + i] * std::cos(a);
  }
  return out;
}

}  // namespace sledrun::synth
