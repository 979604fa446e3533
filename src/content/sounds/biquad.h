// Biquad: the second-order filter of every clip (low, high and band pass, peaks), with settings that
// may change while it runs for sweeps.
#pragma once

namespace sledrun::synth {

class Biquad {
 public:
  enum class Type { LowPass, HighPass, BandPass, Peak };
  Biquad() = default;
  Biquad(Type type, float freq, float q, float gainDb = 0) { Set(type, freq, q, gainDb); }

  // freq in Hz (kept below the Nyquist frequency); q the resonance; gainDb for Peak only. A band
  // pass passes its centre at unit gain.
  void Set(Type type, float freq, float q, float gainDb = 0);
  float Process(float x) {
    const float y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return y;
  }

 private:
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float z1_ = 0, z2_ = 0;
};

}  // namespace sledrun::synth
