// PolyBLEP corrections smooth each step of the saw and square over the two samples around it.
#include "content/sounds/oscillator.h"

#include <cmath>

#include "content/sounds/samples.h"

namespace sledrun::synth {
namespace {

float PolyBlep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

}  // namespace

float Oscillator::Next(float freq, float pulseWidth) {
  const float dt = std::fabs(freq) * kDt;
  float out = 0;
  switch (shape_) {
    case Shape::Sine:
      out = std::sin(kTwoPi * phase_);
      break;
    case Shape::Saw:
      out = 2 * phase_ - 1 - PolyBlep(phase_, dt);
      break;
    case Shape::Square:
    case Shape::Triangle: {
      float p2 = phase_ - pulseWidth;
      if (p2 < 0) p2 += 1;
      out = (phase_ < pulseWidth ? 1.0f : -1.0f) + PolyBlep(phase_, dt) - PolyBlep(p2, dt);
      if (shape_ == Shape::Triangle) {
        // A leaky integral of the square, scaled back to about -1..1.
        triangle_ = 0.999f * triangle_ + 4 * dt * out;
        out = triangle_;
      }
      break;
    }
  }
  phase_ += dt;
  if (phase_ >= 1) phase_ -= std::floor(phase_);
  return out;
}

}  // namespace sledrun::synth
