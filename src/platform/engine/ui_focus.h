// UiFocus: one canvas's keyboard and gamepad focus — which control Space, Enter or a gamepad's south
// button press, how Tab and the arrows move it, and whether it is drawn (from the first key or gamepad
// use until the next touch or click).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/ref.h"
#include "platform/input.h"
#include "util/vec.h"

namespace sledrun {

class Button;
class Canvas;

class UiFocus {
 public:
  explicit UiFocus(Canvas& canvas) : canvas_(canvas) {}

  // The controls the focus may rest on now (live, seen, catching the pointer), in reading order: top
  // to bottom, then left to right.
  // Valid until the next call.
  const std::vector<Button*>& Candidates() const;
  // Where the focus rests; null while there is no control to rest on.
  Button* focused() const { return focused_.get(); }
  // Whether the focus is drawn (and reported as a "focus" event when it changes).
  bool visible() const { return visible_ && focused_; }

  // Once a frame, before the pointer is routed: keeps the focus on a live control, then applies this
  // frame's moves. buttonUsed: a key or gamepad button pressed this frame; pointerUsed: a touch or
  // click went down, which hides the focus.
  void Update(const std::vector<Input::Move>& moves, bool buttonUsed, bool pointerUsed);
  // Forgets the focus, as when the canvas stops taking it: the next screen starts on its first control.
  void Clear();

 private:
  // The control to rest on when the focused one went away: the one in its place (a toggle's other
  // face), else the first marked firstFocus, else the first in reading order.
  Button* Fallback(const std::vector<Button*>& candidates) const;
  // Kept with their room: the focus is worked out every frame.
  mutable std::vector<Button*> candidates_;
  mutable std::vector<std::pair<size_t, Button*>> placed_;
  Button* Step(const std::vector<Button*>& candidates, Input::Move move) const;
  void Report();

  Canvas& canvas_;
  Ref<Button> focused_;
  Vec2 lastCentre_{};
  bool hadFocus_ = false;
  bool visible_ = false;
  std::string reported_;
};

}  // namespace sledrun
