// Frame pacing on a manual clock: sleep to the beat without vsync, never wait when vsync holds the pace.
#include <gtest/gtest.h>

#include <thread>

#include "platform/engine/frame_pacer.h"
#include "platform/headless/null_renderer.h"

namespace sledrun {
namespace {

using Clock = FramePacer::Clock;
using std::chrono::milliseconds;

constexpr auto kPeriod120 = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 120));

TEST(FramePacer, WithoutVsyncFramesStartOnePeriodApart) {
  FramePacer pacer;
  Clock::time_point t{};
  EXPECT_EQ(pacer.AfterPresent(t, {}, 120), t);  // the first frame sets the beat
  Clock::time_point previous = t;
  for (int i = 0; i < 5; ++i) {
    t = previous + milliseconds(3);  // a fast frame: 3 ms of work
    const auto wake = pacer.AfterPresent(t, {}, 120);
    EXPECT_EQ(wake - previous, kPeriod120) << "frame " << i;
    previous = wake;
  }
  EXPECT_FALSE(pacer.vsyncHolds());
}

TEST(FramePacer, ALateFrameRestartsTheBeatInsteadOfRushing) {
  FramePacer pacer;
  Clock::time_point t{};
  pacer.AfterPresent(t, {}, 60);
  t += milliseconds(50);  // a long stall
  EXPECT_EQ(pacer.AfterPresent(t, {}, 60), t);
  t += milliseconds(1);
  const auto wake = pacer.AfterPresent(t, {}, 60);
  EXPECT_EQ(wake - (t - milliseconds(1)), std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60)));
}

TEST(FramePacer, AFrameALittleLateKeepsTheBeatAndOneFarBehindRestartsIt) {
  struct Case {
    const char* what;
    std::chrono::microseconds late;  // past the deadline the frame should have started at
    bool keepsBeat;
  };
  // At 120 frames a second the period is 8333 us; up to a quarter of it is caught up.
  const Case cases[] = {{"on time to the microsecond", std::chrono::microseconds(0), true},
                        {"a slow present", std::chrono::microseconds(1500), true},
                        {"just within a quarter period", std::chrono::microseconds(2080), true},
                        {"just past a quarter period", std::chrono::microseconds(2090), false},
                        {"a stall", std::chrono::microseconds(30000), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FramePacer pacer;
    Clock::time_point t{};
    pacer.AfterPresent(t, {}, 120);
    const Clock::time_point beat = t + kPeriod120;
    const Clock::time_point now = beat + c.late;
    EXPECT_EQ(pacer.AfterPresent(now, {}, 120), now) << "a late frame never waits";
    // The next frame is quick: it waits for the old beat, or a whole period from the late one.
    const Clock::time_point quick = now + milliseconds(1);
    const Clock::time_point next = pacer.AfterPresent(quick, {}, 120);
    EXPECT_EQ(next, c.keepsBeat ? beat + kPeriod120 : now + kPeriod120);
    // Never sooner than the late frame's own work, whatever was caught up.
    EXPECT_GE(next, quick);
  }
}

TEST(FramePacer, FramesSteadilyOverTheirTimeNeverQueueUpASleepDebt) {
  // Every frame takes 9 ms against an 8.33 ms period: each starts at once, and once the lateness passes a
  // quarter period the beat restarts, so the rate settles at what the frames can do.
  FramePacer pacer;
  Clock::time_point t{};
  pacer.AfterPresent(t, {}, 120);
  for (int i = 0; i < 50; ++i) {
    t += milliseconds(9);
    EXPECT_EQ(pacer.AfterPresent(t, {}, 120), t) << "frame " << i;
  }
  // A quick frame after them waits at most one period: no beat was left far ahead.
  t += milliseconds(1);
  const auto wake = pacer.AfterPresent(t, {}, 120);
  EXPECT_LE(wake - t, kPeriod120);
}

TEST(FramePacer, PresentsThatWaitForTheDisplayAreNeverToppedUpWithSleep) {
  // A 60 Hz display under a 30 fps target: without vsync every frame would wait about 17 ms more.
  FramePacer pacer;
  Clock::time_point t{};
  for (int i = 0; i < 10; ++i) pacer.AfterPresent(t += milliseconds(16), milliseconds(14), 30);
  EXPECT_TRUE(pacer.vsyncHolds());
  for (int i = 0; i < 5; ++i) {
    t += milliseconds(16);
    EXPECT_EQ(pacer.AfterPresent(t, milliseconds(14), 30), t) << i;
  }
  // The same frames without a blocking present are held to the 30 fps beat.
  FramePacer noVsync;
  Clock::time_point u{};
  noVsync.AfterPresent(u, {}, 30);
  EXPECT_GT(noVsync.AfterPresent(u + milliseconds(16), {}, 30), u + milliseconds(30));
}

// A renderer whose present takes 5 ms, as a software rasterizer's does while it finishes the frame, with
// or without waiting for the display.
class SlowPresent : public NullRenderer {
 public:
  explicit SlowPresent(bool waits) : waits_(waits) {}
  void Present() override { std::this_thread::sleep_for(milliseconds(5)); }
  bool PresentWaitsForDisplay() const override { return waits_; }

 private:
  bool waits_;
};

TEST(FramePacer, OnlyAPresentThatWaitsForTheDisplayIsTakenForVsync) {
  for (const bool waits : {false, true}) {
    SlowPresent renderer(waits);
    FramePacer pacer;
    for (int i = 0; i < 20; ++i) pacer.Present(renderer, 240);
    EXPECT_EQ(pacer.vsyncHolds(), waits) << (waits ? "a present held by the display" : "a slow present that does not sync");
  }
}

TEST(FramePacer, NoTargetMeansNoWait) {
  FramePacer pacer;
  Clock::time_point t{};
  for (int i = 0; i < 3; ++i) {
    t += milliseconds(1);
    EXPECT_EQ(pacer.AfterPresent(t, {}, 0), t);
  }
}

}  // namespace
}  // namespace sledrun
