// Button: an interface control bound to an operation. A press and a release both inside it click it; it
// tints its graphic normal, pressed or disabled.
#pragma once

#include <functional>

#include "platform/engine/canvas_group.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "util/vec.h"

namespace sledrun {

class Graphic;

class Button : public Component {
 public:
  struct ColorBlock {
    Rgba normalColor{1, 1, 1, 1};
    Rgba pressedColor{0.78f, 0.78f, 0.78f, 1};
    Rgba disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  };

  std::function<void()> onClick;  // the bound operation
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // the graphic it tints; empty: the graphic on its own object
  ColorBlock colors;
  // The keyboard and gamepad focus starts on this control when its screen comes up, rather than on the
  // screen's first control in reading order.
  bool firstFocus = false;

  // Answers the pointer now: enabled, active, its own flag and every canvas group above it interactable.
  bool IsInteractable() const;
  // Held down with the pointer over it.
  bool IsPressed() const { return pressed_; }
  // The tint for the state it is in, given its groups' state.
  Rgba CurrentTint(const GroupState& group) const;
  // Writes the tint into the target graphic; the canvas calls it before drawing.
  void ApplyTint(const GroupState& group);
  // Runs the bound operation, as a press and release inside would.
  void Click();

 private:
  friend class UiRouter;
  bool pressed_ = false;
};

}  // namespace sledrun
