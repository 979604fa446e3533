// A minimum/maximum pair of floats, as the scene author tunes a random spread.
#pragma once

namespace sledrun {

class Random;

// Nothing keeps min <= max; both operations accept either order.
struct Range {
  float min = 0.0f;
  float max = 0.0f;

  // A float between min and max, both included: one draw of random.
  float GetRandom(Random& random) const;
  // Clamped interpolation from min (val <= 0) to max (val >= 1).
  float Lerp(float val) const;
};

}  // namespace sledrun
