// Pink noise by Paul Kellet's filter bank; brown noise as a leaky sum of white.
#include "content/sounds/noise.h"

namespace sledrun::synth {

float Noise::White() { return Random::UnitFromBits(random_.NextUInt()) * 2 - 1; }

float Noise::Pink() {
  const float w = White();
  b0_ = 0.99886f * b0_ + w * 0.0555179f;
  b1_ = 0.99332f * b1_ + w * 0.0750759f;
  b2_ = 0.96900f * b2_ + w * 0.1538520f;
  b3_ = 0.86650f * b3_ + w * 0.3104856f;
  b4_ = 0.55000f * b4_ + w * 0.5329522f;
  b5_ = -0.7616f * b5_ - w * 0.0168980f;
  const float out = b0_ + b1_ + b2_ + b3_ + b4_ + b5_ + b6_ + w * 0.5362f;
  b6_ = w * 0.115926f;
  return out * 0.2f;
}

float Noise::Brown() {
  brown_ = 0.995f * brown_ + 0.1f * White();
  // Without the drift below 25 Hz, which no speaker plays and which would only eat headroom.
  const float out = brown_ - brownDrift_;
  brownDrift_ += 0.0036f * out;
  return out * 1.6f;
}

}  // namespace sledrun::synth
