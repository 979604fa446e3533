// The master volume for the sound setting.
#include "core/sound_setting.h"

namespace sledrun::SoundSetting {

float MasterVolume(int settingsSound, bool paused) { return !paused && settingsSound > 0 ? 1.0f : 0.0f; }

}  // namespace sledrun::SoundSetting
