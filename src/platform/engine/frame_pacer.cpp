// Frame pacing: one deadline per frame period, restarted from now when a frame runs late.
#include "platform/engine/frame_pacer.h"

#include <thread>

#include "platform/rendering.h"

namespace sledrun {

void FramePacer::Present(Renderer& renderer, int targetFrameRate) {
  const auto before = Clock::now();
  renderer.Present();
  const auto after = Clock::now();
  // A present that cannot wait for the display still takes time: a software rasterizer finishes the
  // frame inside it. Taken for vsync, that time would leave the frames unpaced, as fast as they come.
  const auto blocked = renderer.PresentWaitsForDisplay() ? after - before : Clock::duration::zero();
  const auto wake = AfterPresent(after, blocked, targetFrameRate);
  if (wake > after) std::this_thread::sleep_until(wake);
  lastPresent_ = std::chrono::duration<double>(after - before).count();
  lastSleep_ = std::chrono::duration<double>(Clock::now() - after).count();
}

FramePacer::Clock::time_point FramePacer::AfterPresent(Clock::time_point now, Clock::duration blocked,
                                                        int targetFrameRate) {
  // Smoothed, so one slow present (a stall, a resize) does not switch the pacing off.
  smoothedBlockMs_ = smoothedBlockMs_ * 0.9 + std::chrono::duration<double, std::milli>(blocked).count() * 0.1;
  if (targetFrameRate <= 0) return now;
  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / targetFrameRate));
  if (vsyncHolds()) {
    deadline_ = now + period;
    return now;
  }
  if (deadline_ > now && deadline_ - now <= period) {
    const auto wake = deadline_;
    deadline_ += period;
    return wake;
  }
  // Late, or the first frame: the beat starts again from now rather than rushing to catch up.
  deadline_ = now + period;
  return now;
}

}  // namespace sledrun
