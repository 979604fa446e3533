// PolygonCollider: its outline placed in body space; the world splits it into convex pieces.
#include "platform/engine/polygon_collider.h"

namespace sledrun {

void PolygonCollider::SetPath(std::vector<Vec2> path) {
  path_ = std::move(path);
  MarkShapeChanged();
}

void PolygonCollider::BuildShapes(const Affine& toBody, std::vector<ShapeDef>& out) const {
  if (path_.size() < 3) return;
  ShapeDef s;
  s.kind = ShapeDef::Kind::Polygon;
  s.points.reserve(path_.size());
  for (Vec2 p : path_) {
    const Vec3 q = toBody.Apply({p.x + offset->x, p.y + offset->y, 0});
    s.points.push_back({q.x, q.y});
  }
  out.push_back(std::move(s));
}

}  // namespace sledrun
