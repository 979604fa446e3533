// Hermite evaluation of authored curves and the smooth-tangent rule for keys given as points.
#include "util/response_curve.h"

#include <algorithm>

namespace sledrun {

// Evaluates curves by binary search over keys kept in time order, and this constructor is where
// that order is made. The factories choose tangents first and then hand their keys to it, so their
// curves go through the same sort. The sort is stable: keys sharing a time keep the order they
// were given in, which decides the values on the two sides of a step.
ResponseCurve::ResponseCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

ResponseCurve ResponseCurve::Smooth(std::initializer_list<Point> points) {
  std::vector<Point> p(points);
  std::stable_sort(p.begin(), p.end(), [](const Point& a, const Point& b) { return a.time < b.time; });
  // Two points at one time have no finite slope; 0 avoids the division.
  auto slope = [&](size_t a, size_t b) {
    const float dt = p[b].time - p[a].time;
    return dt > 0 ? (p[b].value - p[a].value) / dt : 0.0f;
  };
  std::vector<Keyframe> keys;
  for (size_t i = 0; i < p.size(); ++i) {
    float m = 0;
    if (p.size() > 1) {
      // Points (0, 0), (1, 2), (3, 3) get slopes 2, 1 and 0.5.
      if (i == 0) m = slope(0, 1);
      else if (i + 1 == p.size()) m = slope(i - 1, i);
      else m = slope(i - 1, i + 1);
    }
    keys.push_back({p[i].time, p[i].value, m, m});
  }
  return ResponseCurve(std::move(keys));
}

ResponseCurve ResponseCurve::Linear(float time0, float value0, float time1, float value1) {
  return Smooth({{time0, value0}, {time1, value1}});
}

ResponseCurve ResponseCurve::EaseInOut(float time0, float value0, float time1, float value1) {
  return ResponseCurve({{time0, value0, 0, 0}, {time1, value1, 0, 0}});
}

ResponseCurve ResponseCurve::Constant(float value) { return ResponseCurve({{0, value, 0, 0}}); }

float ResponseCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (!(time > keys_.front().time)) return keys_.front().value;  // NaN reads as the start too
  // With both ends returned early, the search below finds a key that has another before it.
  if (time >= keys_.back().time) return keys_.back().value;
  // The segment whose end is the first key later than time.
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& k1 = *next;
  const Keyframe& k0 = *(next - 1);
  const float dt = k1.time - k0.time;
  const float s = (time - k0.time) / dt;
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor dt.
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

}  // namespace sledrun
