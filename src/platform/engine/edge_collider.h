// EdgeCollider: an open polyline (a road top, a ledge) that collides on both sides.
#pragma once

#include <vector>

#include "platform/engine/collider.h"

namespace sledrun {

class EdgeCollider : public Collider {
 public:
  // In the object's local space, in order; fewer than two points collide with nothing.
  void SetPoints(std::vector<Vec2> points);
  const std::vector<Vec2>& points() const { return points_; }
  int pointCount() const { return static_cast<int>(points_.size()); }

 protected:
  void BuildShapes(const Affine& toBody, std::vector<ShapeDef>& out) const override;

 private:
  std::vector<Vec2> points_;
};

}  // namespace sledrun
