// Graphic: what the interface canvas draws — an image or a text — with its colour and whether it catches
// the pointer. Controls tint the graphic they drive through stateTint.
#pragma once

#include "platform/engine/component.h"
#include "util/vec.h"

namespace sledrun {

class CanvasPainter;
class RectTransform;

class Graphic : public Component {
 public:
  Rgba color;
  // A press on it goes to the control it belongs to (itself or an ancestor) and hides what is beneath.
  bool raycastTarget = true;
  // Normal, pressed or disabled tint of the control that drives this graphic; white when none does.
  Rgba stateTint;

  // The colour it is drawn with: color × stateTint, the opacity also × the groups' alpha.
  Rgba DrawnColor(float groupAlpha) const;
  // The rectangle it fills; null when the object has none (then it is not drawn).
  RectTransform* rectTransform() const;

  // Appends the graphic's triangles in screen pixels.
  virtual void Populate(CanvasPainter& painter, float groupAlpha) = 0;

 private:
  mutable RectTransform* rect_ = nullptr;  // components live as long as their object
};

}  // namespace sledrun
