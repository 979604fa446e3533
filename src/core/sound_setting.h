// The sound setting's one rule: the master volume the listener gets for it. Start-up, the sound
// controls, the pause and the restart all set the volume through it.
#pragma once

namespace sledrun::SoundSetting {

// Full volume for a setting above 0 (1 is "on"), silence for 0 ("off") and below, which only a
// hand-edited store holds; silence while the game is paused, whatever the setting.
float MasterVolume(int settingsSound, bool paused = false);

}  // namespace sledrun::SoundSetting
