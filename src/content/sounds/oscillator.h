// Oscillator: a phase that runs at a frequency that may change every sample, read as a wave shape.
// The saw and square are band-limited at their steps, so bright tones do not alias into hiss.
#pragma once

namespace sledrun::synth {

class Oscillator {
 public:
  enum class Shape { Sine, Saw, Square, Triangle };
  explicit Oscillator(Shape shape = Shape::Sine, float phase = 0) : shape_(shape), phase_(phase) {}

  // The next sample, -1..1, at freq Hz; pulseWidth is the square's high share of the cycle.
  float Next(float freq, float pulseWidth = 0.5f);
  float phase() const { return phase_; }

 private:
  Shape shape_;
  float phase_;
  float triangle_ = 0;  // the integrated square the triangle is made of
};

}  // namespace sledrun::synth
