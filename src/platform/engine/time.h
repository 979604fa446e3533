// The clocks of one scene. Game time follows the time scale; real time and the unscaled frame time do not.
#pragma once

#include <cstdint>

namespace sledrun {

struct Time {
  double time = 0;                  // game seconds since start-up; frozen while timeScale is 0
  float deltaTime = 0;              // game seconds of this frame
  double realtimeSinceStartup = 0;  // real seconds since start-up (the virtual clock when headless)
  float unscaledDeltaTime = 0;      // real seconds of this frame
  float timeScale = 1;
  float fixedDeltaTime = 1.0f / 120.0f;  // the physics step
  float maximumDeltaTime = 1.0f / 3.0f;  // a long stall advances the game by at most this much
  uint64_t frameCount = 0;
  int targetFrameRate = 60;  // frames per second the loop aims for; the start-up asks for 120
  int sleepTimeout = 0;      // -1 keeps the screen from dimming or sleeping
  float fixedAlpha = 1;      // how far the game time is between the last two physics steps (0..1)
};

// SleepTimeout value that keeps the screen awake.
inline constexpr int kNeverSleep = -1;

}  // namespace sledrun
