// ResponseCurve: an authored keyframed curve mapping one number to another (sound volume by impact
// strength and the like), evaluated as cubic Hermite segments between its keys.
#pragma once

#include <initializer_list>
#include <vector>

namespace sledrun {

class ResponseCurve {
 public:
  struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key
    float outTangent = 0;  // slope leaving it
  };
  struct Point {
    float time = 0;
    float value = 0;
  };

  ResponseCurve() = default;
  // Keys in any order; they are sorted by time. Two keys at one time make a step there.
  explicit ResponseCurve(std::vector<Keyframe> keys);

  // Keys through the points with smooth tangents: each inner key takes the slope between its two
  // neighbours, so the curve has no kink there; an end key takes the slope towards its neighbour,
  // so two points give a straight line.
  static ResponseCurve Smooth(std::initializer_list<Point> points);
  static ResponseCurve Linear(float time0, float value0, float time1, float value1);
  // Flat at both ends: slow start, slow finish.
  static ResponseCurve EaseInOut(float time0, float value0, float time1, float value1);
  static ResponseCurve Constant(float value);

  // The curve's value at time; before the first key it keeps the first value, after the last key the
  // last. A curve without keys is 0 everywhere.
  float Evaluate(float time) const;

  const std::vector<Keyframe>& keys() const { return keys_; }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace sledrun
