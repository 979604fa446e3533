// Breakpoints are few (a handful per sound), so a linear search per sample is cheap enough.
#include "content/sounds/envelope.h"

namespace sledrun::synth {

float Envelope::At(float t) const {
  if (points_.empty()) return 0;
  if (t <= points_.front().time) return points_.front().value;
  for (size_t i = 1; i < points_.size(); ++i) {
    const Point& b = points_[i];
    if (t < b.time) {
      const Point& a = points_[i - 1];
      return a.value + (b.value - a.value) * (t - a.time) / (b.time - a.time);
    }
  }
  return points_.back().value;
}

}  // namespace sledrun::synth
