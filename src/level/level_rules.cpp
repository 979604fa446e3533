// The level-number table. Both interpolations are clamped: lengths stop growing at level 15, and
// levels 0 to 2 have no gap.
#include "level/level_rules.h"

#include "util/sys.h"

namespace sledrun {
namespace {

// The road is this long at level 0 and reaches its drawn length at this level.
constexpr float kFirstRoadLength = 200.0f;
constexpr float kFullLengthLevel = 15.0f;
// Gaps begin after this level and grow to this many by kFullLengthLevel levels later.
constexpr float kLastLevelWithoutGaps = 2.0f;
constexpr float kMostExtraSegments = 4.0f;
// The finish line lies this far before the road's end, and this much further on for every gap.
constexpr int kFinishBeforeEnd = 65;
constexpr int kFinishShiftPerGap = 8;

}  // namespace

LevelRules LevelRules::For(int levelNum, int l) {
  const float n = static_cast<float>(levelNum);
  LevelRules r;
  r.roadLength = static_cast<int>(Sys::Lerp(kFirstRoadLength, static_cast<float>(l), n / kFullLengthLevel));
  const float gapsGrown = (n - kLastLevelWithoutGaps) / kFullLengthLevel;
  r.extraSegments = static_cast<int>(Sys::Lerp(0.0f, kMostExtraSegments, gapsGrown));
  r.segmentLength = r.roadLength / (r.extraSegments + 1);
  r.finishPosX = static_cast<float>(r.roadLength + kFinishShiftPerGap * r.extraSegments - kFinishBeforeEnd);
  r.roadLengthFull = static_cast<float>(r.roadLength) + kSegmentGap * static_cast<float>(r.extraSegments);
  return r;
}

}  // namespace sledrun
