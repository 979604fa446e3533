// AutoplayDriver: puts the autoplayer's finger on the game. After each frame it builds the view of
// the screen, asks the autoplayer, and presses through the input service as a player's touch would.
#pragma once

#include "autoplay/autoplayer.h"
#include "autoplay/screen_view_builder.h"
#include "platform/input.h"

namespace sledrun {

class Scene;

class AutoplayDriver {
 public:
  void AfterFrame(Scene& scene, QueuedInput& input);
  // Lets go of the button, if it holds it.
  void Release(QueuedInput& input);

 private:
  Autoplayer player_;
  ScreenViewBuilder views_;
  bool holding_ = false;
  Vec2 at_;
};

}  // namespace sledrun
