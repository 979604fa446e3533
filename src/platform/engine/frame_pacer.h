// FramePacer: holds a target frame rate by sleeping where vsync does not, and stands aside where a
// present already waits for the display. Pure timing logic, so a test can drive it with a manual clock.
#pragma once

#include <chrono>

namespace sledrun {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // Called right after a present that returned at `now` having spent `blocked` inside the call; returns
  // when the next frame may begin (`now` itself when no wait is due). targetFrameRate <= 0 never waits.
  Clock::time_point AfterPresent(Clock::time_point now, Clock::duration blocked, int targetFrameRate);

  // True while presents have been waiting for the display (vsync at work).
  bool vsyncHolds() const { return smoothedBlockMs_ > kVsyncBlockMs; }

 private:
  static constexpr double kVsyncBlockMs = 2.0;
  double smoothedBlockMs_ = 0;
  Clock::time_point deadline_{};
};

}  // namespace sledrun
