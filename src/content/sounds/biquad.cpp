// Coefficients after the well-known audio-EQ cookbook formulas.
#include "content/sounds/biquad.h"

#include <algorithm>
#include <cmath>

#include "content/sounds/samples.h"

namespace sledrun::synth {

// Turns a filter type, frequency, q and gain into the five coefficients that Process applies to
// every sample. Only those are replaced, so z1_ and z2_ carry on and a sweep can call this between
// samples without restarting the filter.
void Biquad::Set(Type type, float freq, float q, float gainDb) {
  freq = std::clamp(freq, 10.0f, 0.45f * kSampleRate);
  q = std::max(q, 0.05f);
  const float w = kTwoPi * freq / kSampleRate;
  const float cw = std::cos(w), sw = std::sin(w);
  const float alpha = sw / (2 * q);
  float b0 = 1, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
  switch (type) {
    case Type::LowPass:
      b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
      a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
      break;
    case Type::HighPass:
      b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
      a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
      break;
    case Type::BandPass:
      b0 = alpha, b1 = 0, b2 = -alpha;
      a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
      break;
    case Type::Peak: {
      // Takes half the gain in decibels, since the peak's height comes out as a squared: 12 dB
      // gives about 2, and 2 * 2 is 12 dB.
      const float a = std::pow(10.0f, gainDb / 40);
      b0 = 1 + alpha * a, b1 = -2 * cw, b2 = 1 - alpha * a;
      a0 = 1 + alpha / a, a1 = -2 * cw, a2 = 1 - alpha / a;
      break;
    }
  }
  b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = a1 / a0, a2_ = a2 / a0;
}

}  // namespace sledrun::synth
