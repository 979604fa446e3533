// A minimum/maximum pair of floats, as the scene author tunes a random spread.
#pragma once

namespace sledrun {

// Nothing keeps min <= max; both operations accept either order.
struct Range {
  float min = 0.0f;
  float max = 0.0f;

  // A float between min and max, both included, drawn from GlobalRandom().
  float GetRandom() const;
  // Clamped interpolation from min (val <= 0) to max (val >= 1).
  float Lerp(float val) const;
};

}  // namespace sledrun
