// The shared part of the interface's graphics.
#include "platform/engine/graphic.h"

#include "platform/engine/object.h"
#include "platform/engine/rect_transform.h"

namespace sledrun {

Rgba Graphic::DrawnColor(float groupAlpha) const {
  return {color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b, color.a * stateTint.a * groupAlpha};
}

RectTransform* Graphic::rectTransform() const {
  // Looked up on first use, then kept. A failed lookup leaves it null, so an object without the
  // component is searched again on each call.
  if (!rect_) rect_ = gameObject().GetComponent<RectTransform>();
  return rect_;
}

}  // namespace sledrun
