// UiRouter: one canvas's pointer handling — what a press at a screen point lands on, presses and releases
// turned into clicks, and whether the press being held belongs to the interface.
#pragma once

#include "platform/engine/ref.h"
#include "util/vec.h"

namespace sledrun {

class Button;
class Canvas;

// One frame of the pointer, as the input service reports it (pixels from the bottom-left, y up).
struct PointerState {
  bool pressed = false;
  bool held = false;
  bool released = false;
  Vec2 position;
  // The press is a key's or a gamepad button's, with no place of its own: it goes to the focused
  // control, wherever that is.
  bool fromButton = false;
};

class UiRouter {
 public:
  explicit UiRouter(Canvas& canvas) : canvas_(canvas) {}

  // The control a press at this screen point goes to: the topmost element there that catches the pointer
  // (a raycast-target graphic or a control, in groups that block raycasts and are not fully transparent),
  // when it is or lies inside a control that answers now. Null over nothing, over a plain graphic, and
  // over a control that is not interactable: such presses belong to the game.
  Button* ControlAt(Vec2 screen) const;

  // A press that lands on a control holds it until the release; a release over the same control, still
  // interactable, clicks it. A button's press holds the focused control (none: nothing) and its
  // release clicks it while it still answers. The canvas routes once a frame.
  void Route(const PointerState& pointer, Button* focused = nullptr);

  // True from a press that went to a control until the end of the frame of its release.
  bool captured() const { return captured_; }
  // As captured, before this frame's routing: a release routed last frame no longer counts.
  bool capturedBeforeRouting() const { return captured_ && !releaseRouted_; }
  Button* heldControl() const { return held_.get(); }

 private:
  void Press(Button* control);
  void Release(Vec2 at, bool anywhere);

  Canvas& canvas_;
  Ref<Button> held_;
  bool captured_ = false;
  bool releaseRouted_ = false;
};

}  // namespace sledrun
