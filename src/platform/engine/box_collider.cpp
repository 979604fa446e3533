// BoxCollider: a rectangle placed in body space as a four-cornered polygon.
#include "platform/engine/box_collider.h"

#include <cmath>

namespace sledrun {

// Maps the four corners of the rectangle around offset through toBody into one polygon, and
// reports a new size once by comparing it with the last one taken.
void BoxCollider::BuildShapes(const Affine& toBody, std::vector<ShapeDef>& out) const {
  // The sign of size is dropped: {-2, 1} gives the same corners as {2, 1}.
  const float hx = std::fabs(size->x) * 0.5f, hy = std::fabs(size->y) * 0.5f;
  ShapeDef s;
  s.kind = ShapeDef::Kind::Polygon;
  for (Vec2 corner : {Vec2{-hx, -hy}, Vec2{hx, -hy}, Vec2{hx, hy}, Vec2{-hx, hy}}) {
    const Vec3 q = toBody.Apply({corner.x + offset->x, corner.y + offset->y, 0});
    s.points.push_back({q.x, q.y});
  }
  out.push_back(std::move(s));
}

bool BoxCollider::TakeShapeChange() {
  if (size == builtSize_) return false;
  builtSize_ = size;
  return true;
}

}  // namespace sledrun
