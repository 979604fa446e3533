// Drives a scene exactly as the headless game loop does: one fixed 1/120 s frame on the virtual clock
// through the engine's frame step. The in-process test worlds step their scenes with it.
#pragma once

#include "platform/engine/scene.h"
#include "platform/engine/step_frame.h"
#include "platform/input.h"

namespace sledrun {

class HeadlessFrames {
 public:
  static constexpr float kStep = kHeadlessFrameStep;

  void Frame() { StepFrame(*scene_, *input_, kStep); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Seconds(double s) { Frames(static_cast<int>(s / kStep + 0.5)); }
  // Frames until done() holds or maxSeconds have passed; true when it held.
  template <class Done>
  bool RunUntil(Done done, double maxSeconds) {
    const int limit = static_cast<int>(maxSeconds / kStep);
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }

 protected:
  // The world calls this once its scene and input exist, before its first frame.
  void Drive(Scene& scene, QueuedInput& input) {
    scene_ = &scene;
    input_ = &input;
  }

 private:
  Scene* scene_ = nullptr;
  QueuedInput* input_ = nullptr;
};

}  // namespace sledrun
