// The master volume for every sound setting the store can hold, running and paused.
#include "core/sound_setting.h"

#include <gtest/gtest.h>

namespace sledrun {
namespace {

TEST(SoundSetting, OnIsFullVolumeAnythingElseAndThePauseAreSilence) {
  struct Case {
    int setting;
    bool paused;
    float volume;
  };
  const Case cases[] = {
      {1, false, 1}, {0, false, 0}, {1, true, 0}, {0, true, 0},
      // Only a hand-edited store holds these.
      {7, false, 1}, {-1, false, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SoundSetting::MasterVolume(c.setting, c.paused), c.volume) << c.setting << (c.paused ? " paused" : "");
}

}  // namespace
}  // namespace sledrun
