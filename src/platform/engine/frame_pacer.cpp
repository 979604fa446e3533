// Frame pacing: one deadline per frame period. A frame a little late keeps the beat, so the rate holds;
// one far behind restarts it from now, so no run of frames hurries to catch up.
#include "platform/engine/frame_pacer.h"

#include <thread>
#include <type_traits>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/prctl.h>
#include <time.h>

#include <cerrno>
#define SLEDRUN_ABSOLUTE_SLEEP 1
#endif

#include "platform/rendering.h"

namespace sledrun {

namespace {

// How late a frame may start and still keep the beat, as a part of the period: the frame after it has
// that much less time, never a burst of frames hurrying to catch up.
constexpr double kKeepBeatLateness = 0.25;

#ifdef SLEDRUN_ABSOLUTE_SLEEP
// The wake-up may come this much after the deadline for the kernel's convenience (Linux's default is
// 50 us for a thread; a frame at 120 Hz is 8333 us). Only where the pacer sleeps by itself: elsewhere
// an unused constant stops the build.
constexpr unsigned long kTimerSlackNs = 1000;

// Sleeps to the deadline itself rather than for a span measured before the call: time lost on the way
// in, or to a signal, is not added to the frame.
void SleepUntil(FramePacer::Clock::time_point wake) {
  static_assert(std::is_same_v<FramePacer::Clock, std::chrono::steady_clock>, "steady_clock is CLOCK_MONOTONIC");
  static const bool slackSet = prctl(PR_SET_TIMERSLACK, kTimerSlackNs, 0, 0, 0) == 0;
  (void)slackSet;
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(wake.time_since_epoch()).count();
  timespec at{};
  at.tv_sec = static_cast<time_t>(ns / 1000000000);
  at.tv_nsec = static_cast<long>(ns % 1000000000);
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
  }
}
#else
void SleepUntil(FramePacer::Clock::time_point wake) { std::this_thread::sleep_until(wake); }
#endif

}  // namespace

void FramePacer::Present(Renderer& renderer, int targetFrameRate) {
  const auto before = Clock::now();
  renderer.Present();
  const auto after = Clock::now();
  // A present that cannot wait for the display still takes time: a software rasterizer finishes the
  // frame inside it. Taken for vsync, that time would leave the frames unpaced, as fast as they come.
  const auto blocked = renderer.PresentWaitsForDisplay() ? after - before : Clock::duration::zero();
  const auto wake = AfterPresent(after, blocked, targetFrameRate);
  if (wake > after) SleepUntil(wake);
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
  // A little late: this frame starts at once and the next one on the beat, so one slow present does
  // not cost the rate a frame.
  if (deadline_ != Clock::time_point{} && now >= deadline_ &&
      now - deadline_ <= std::chrono::duration_cast<Clock::duration>(period * kKeepBeatLateness)) {
    deadline_ += period;
    return now;
  }
  // Far behind, or the first frame: the beat starts again from now rather than rushing to catch up.
  deadline_ = now + period;
  return now;
}

}  // namespace sledrun
