// Noise: seeded white, pink and brown noise, and the random choices a clip makes (when a grain falls,
// how loud a knock is), all from one generator so a seed always gives the same clip.
#pragma once

#include <cstdint>

#include "util/random.h"

namespace sledrun::synth {

class Noise {
 public:
  explicit Noise(uint32_t seed) : random_(seed) {}

  float White();  // -1..1, flat spectrum
  float Pink();   // about -1..1, falling 3 dB per octave: rain, hiss, wind
  float Brown();  // about -1..1, falling 6 dB per octave: rumble
  float Uniform(float lo, float hi) { return random_.Range(lo, hi); }
  int Int(int lo, int hi) { return random_.Range(lo, hi); }

 private:
  Random random_;
  float b0_ = 0, b1_ = 0, b2_ = 0, b3_ = 0, b4_ = 0, b5_ = 0, b6_ = 0;
  float brown_ = 0;
  float brownDrift_ = 0;
};

}  // namespace sledrun::synth
