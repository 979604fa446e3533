// The level-number table. Both interpolations are clamped: lengths stop growing at level 15, and
// levels 0 to 2 have no gap.
#include "level/level_rules.h"

#include "util/sys.h"

namespace sledrun {

LevelRules LevelRules::For(int levelNum, int l) {
  const float n = static_cast<float>(levelNum);
  LevelRules r;
  r.roadLength = static_cast<int>(Sys::Lerp(200.0f, static_cast<float>(l), n / 15.0f));
  r.extraSegments = static_cast<int>(Sys::Lerp(0.0f, 4.0f, (n - 2.0f) / 15.0f));
  r.segmentLength = r.roadLength / (r.extraSegments + 1);
  r.finishPosX = static_cast<float>(r.roadLength + 8 * r.extraSegments - 65);
  r.roadLengthFull = static_cast<float>(r.roadLength) + kSegmentGap * static_cast<float>(r.extraSegments);
  return r;
}

}  // namespace sledrun
