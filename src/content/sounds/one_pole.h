// OnePole: the gentlest low pass (and its complement), for smoothing controls and dulling noise.
#pragma once

#include <algorithm>
#include <cmath>

#include "content/sounds/samples.h"

namespace sledrun::synth {

class OnePole {
 public:
  explicit OnePole(float freq = 1000) { Set(freq); }
  void Set(float freq) { a_ = 1 - std::exp(-kTwoPi * std::clamp(freq, 1.0f, 0.45f * kSampleRate) / kSampleRate); }
  float LowPass(float x) { return y_ += a_ * (x - y_); }
  float HighPass(float x) { return x - LowPass(x); }

 private:
  float a_ = 1;
  float y_ = 0;
};

}  // namespace sledrun::synth
