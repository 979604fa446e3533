// The audio backend of a machine without a sound device: nothing is heard, every setting is kept.
#pragma once

#include "platform/audio.h"

namespace sledrun {

class SilentAudio : public Audio {
 public:
  void SetMasterVolume(float volume) override { masterVolume_ = volume; }
  float MasterVolume() const override { return masterVolume_; }

 private:
  float masterVolume_ = 1;
};

}  // namespace sledrun
