// PolygonCollider: a filled simple polygon, convex or not (split into convex pieces for the world).
#pragma once

#include <vector>

#include "platform/engine/collider.h"

namespace sledrun {

class PolygonCollider : public Collider {
 public:
  // The outline in the object's local space, either winding, without repeating the first point.
  void SetPath(std::vector<Vec2> path);
  const std::vector<Vec2>& path() const { return path_; }
  int pointCount() const { return static_cast<int>(path_.size()); }

 protected:
  void BuildShapes(const Affine& toBody, std::vector<ShapeDef>& out) const override;

 private:
  std::vector<Vec2> path_;
};

}  // namespace sledrun
