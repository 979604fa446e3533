// EdgeCollider: its polyline placed in body space.
#include "platform/engine/edge_collider.h"

namespace sledrun {

void EdgeCollider::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  // The point list is not a Watched field, so the physics sync learns of the change only through
  // this call.
  MarkShapeChanged();
}

void EdgeCollider::BuildShapes(const Affine& toBody, std::vector<ShapeDef>& out) const {
  if (points_.size() < 2) return;
  ShapeDef s;
  s.kind = ShapeDef::Kind::Chain;
  s.points.reserve(points_.size());
  for (Vec2 p : points_) {
    // The offset is added before the map, so it is scaled and turned too: x = 1 with offset 2
    // under scale 3 lands at 9.
    const Vec3 q = toBody.Apply({p.x + offset->x, p.y + offset->y, 0});
    s.points.push_back({q.x, q.y});
  }
  out.push_back(std::move(s));
}

}  // namespace sledrun
