// CircleCollider: a disc placed in body space.
#include "platform/engine/circle_collider.h"

#include <algorithm>
#include <cmath>

namespace sledrun {

// Places a disc in body space and reports a changed radius once. A disc can't stretch unevenly, so
// the longer column of toBody scales it: radius 1 under scales 2 and 3 becomes 3.
void CircleCollider::BuildShapes(const Affine& toBody, std::vector<ShapeDef>& out) const {
  const float sx = std::sqrt(toBody.m00 * toBody.m00 + toBody.m10 * toBody.m10);
  const float sy = std::sqrt(toBody.m01 * toBody.m01 + toBody.m11 * toBody.m11);
  ShapeDef s;
  s.kind = ShapeDef::Kind::Circle;
  const Vec3 c = toBody.Apply({offset->x, offset->y, 0});
  s.center = {c.x, c.y};
  s.radius = std::fabs(radius) * std::max(sx, sy);
  out.push_back(std::move(s));
}

bool CircleCollider::TakeShapeChange() {
  if (radius == builtRadius_) return false;
  builtRadius_ = radius;
  return true;
}

}  // namespace sledrun
