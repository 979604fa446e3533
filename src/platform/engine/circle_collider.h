// CircleCollider: a disc; under a non-uniform scale its radius follows the larger axis.
#pragma once

#include "platform/engine/collider.h"

namespace sledrun {

class CircleCollider : public Collider {
 public:
  Watched<float> radius = 0.5f;  // in the object's local units

 protected:
  void BuildShapes(const Affine& toBody, std::vector<ShapeDef>& out) const override;
  bool TakeShapeChange() override;

 private:
  float builtRadius_ = -1;
};

}  // namespace sledrun
