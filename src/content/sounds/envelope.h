// Envelope: a loudness (or pitch) contour through breakpoints, straight between them.
#pragma once

#include <initializer_list>
#include <cstddef>
#include <vector>

namespace sledrun::synth {

class Envelope {
 public:
  struct Point {
    float time;
    float value;
  };
  Envelope(std::initializer_list<Point> points) : points_(points) {}

  // Holds the first value before the first point and the last after the last.
  float At(float t) const;
  float duration() const { return points_.empty() ? 0 : points_.back().time; }

 private:
  std::vector<Point> points_;
};

}  // namespace sledrun::synth
