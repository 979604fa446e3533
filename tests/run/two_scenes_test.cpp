// Two games in one process: each scene has its own registry, state and generator, so running them side
// by side, frame for frame, changes neither run.
#include <gtest/gtest.h>

#include "ui/run_world.h"

namespace sledrun {
namespace {

// Starts the run, then rides with no input until the crash and its offer have played out.
constexpr double kRideSeconds = 6;

std::string SoloRun(int levelNum) {
  RunWorld w(levelNum);
  w.StartRun();
  w.Seconds(kRideSeconds);
  return w.Events();
}

TEST(TwoScenes, RunSideBySideAsEachWouldAlone) {
  const std::string alone6 = SoloRun(6), alone2 = SoloRun(2);

  RunWorld a(6), b(2);
  a.StartRun();
  b.StartRun();
  for (int i = 0; i < static_cast<int>(kRideSeconds / HeadlessFrames::kStep + 0.5); ++i) {
    a.Frame();
    b.Frame();
  }
  EXPECT_EQ(a.g().currentLevelNum, 6);
  EXPECT_EQ(b.g().currentLevelNum, 2);
  EXPECT_NE(&a.g(), &b.g());
  EXPECT_NE(a.g().player.get(), b.g().player.get());
  EXPECT_EQ(a.Events(), alone6);
  EXPECT_EQ(b.Events(), alone2);
  EXPECT_NE(a.Events(), b.Events()) << "the two levels should not ride alike";
}

}  // namespace
}  // namespace sledrun
