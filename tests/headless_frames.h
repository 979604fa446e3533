// Drives a host exactly as the headless game loop does: one fixed 1/120 s frame on the virtual clock
// through the engine's frame step. The in-process test worlds step their games with it.
#pragma once

#include "app/host.h"
#include "platform/engine/step_frame.h"

namespace sledrun {

class HeadlessFrames {
 public:
  static constexpr float kStep = kHeadlessFrameStep;

  void Frame() { host_->Frame(kStep); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Seconds(double s) { Frames(static_cast<int>(s / kStep + 0.5)); }
  // Draws the game into the host's screen (after a frame, as the loop does); Present is the caller's.
  void Draw() { host_->Draw(); }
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
  // The world calls this once its host exists, before its first frame.
  void Drive(Host& host) { host_ = &host; }

 private:
  Host* host_ = nullptr;
};

}  // namespace sledrun
