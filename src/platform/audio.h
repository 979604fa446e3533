// The audio service: what game code may ask of the sound system.
#pragma once

namespace sledrun {

class Audio {
 public:
  virtual ~Audio() = default;
  // The listener's gain, 0 (muted) to 1 (full); the sound setting and the pause screen move it.
  virtual void SetMasterVolume(float volume) = 0;
  virtual float MasterVolume() const = 0;
};

}  // namespace sledrun
