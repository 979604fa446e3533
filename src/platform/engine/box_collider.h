// BoxCollider: a rectangle centred on offset, turned and scaled with its object.
#pragma once

#include "platform/engine/collider.h"

namespace sledrun {

class BoxCollider : public Collider {
 public:
  Watched<Vec2> size = Vec2{1, 1};  // full width and height in the object's local units

 protected:
  void BuildShapes(const Affine& toBody, std::vector<ShapeDef>& out) const override;
  bool TakeShapeChange() override;

 private:
  Vec2 builtSize_{-1, -1};
};

}  // namespace sledrun
