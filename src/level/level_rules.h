// The sizes a level number gives a level: road length, segment count and length, finish line.
#pragma once

namespace sledrun {

struct LevelRules {
  int roadLength = 0;     // R: 200 at level 0, growing to l at level 15
  int extraSegments = 0;  // n: the level has n + 1 segments
  int segmentLength = 0;  // R / (n + 1), the remainder dropped
  float finishPosX = 0;   // R + 8n - 65
  float roadLengthFull = 0;  // R + 12 per gap

  // l is the level's random length draw, 800..899.
  static LevelRules For(int levelNum, int l);
};

// The gap between two segments, and how much lower the next one starts.
inline constexpr float kSegmentGap = 12.0f;
inline constexpr float kSegmentDrop = 1.0f;

}  // namespace sledrun
