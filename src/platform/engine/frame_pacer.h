// FramePacer: holds a target frame rate by sleeping where vsync does not, and stands aside where a
// present already waits for the display. The timing logic is pure, so a test can drive it with a manual
// clock; Present is the window loop's use of it.
#pragma once

#include <chrono>

namespace sledrun {

class Renderer;

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // Shows the renderer's back buffer, then sleeps until the next frame may begin.
  void Present(Renderer& renderer, int targetFrameRate);

  // Called right after a present that returned at `now` having spent `blocked` inside the call; returns
  // when the next frame may begin (`now` itself when no wait is due). targetFrameRate <= 0 never waits.
  Clock::time_point AfterPresent(Clock::time_point now, Clock::duration blocked, int targetFrameRate);

  // True while presents have been waiting for the display (vsync at work).
  bool vsyncHolds() const { return smoothedBlockMs_ > kVsyncBlockMs; }

  // What the last Present spent inside the renderer's present and asleep after it, in seconds.
  double lastPresentSeconds() const { return lastPresent_; }
  double lastSleepSeconds() const { return lastSleep_; }

 private:
  double lastPresent_ = 0;
  double lastSleep_ = 0;
  static constexpr double kVsyncBlockMs = 2.0;
  double smoothedBlockMs_ = 0;
  Clock::time_point deadline_{};
};

}  // namespace sledrun
