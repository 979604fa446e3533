// The level-number table: sizes by level number for every length draw, and the built levels of
// 0..40 against the draw they actually made.
#include "level/level_rules.h"

#include <gtest/gtest.h>

#include "level/game_world.h"
#include "level/wave_generator.h"
#include "util/random.h"

namespace sledrun {
namespace {

struct Row {
  int firstLevel, lastLevel;
  int segments;
  int minR, maxR;
  int minSegment, maxSegment;
  int minFinish, maxFinish;
};

// The published table of levels, segments, road length, segment length and finish line.
const Row kTable[] = {
    {0, 0, 1, 200, 200, 200, 200, 135, 135},      {1, 1, 1, 240, 246, 240, 246, 175, 181},
    {2, 5, 1, 280, 433, 280, 433, 215, 368},      {6, 7, 2, 440, 526, 220, 263, 383, 469},
    {8, 8, 2, 520, 572, 260, 286, 463, 515},      {9, 9, 2, 560, 619, 280, 309, 503, 562},
    {10, 11, 3, 600, 712, 200, 237, 551, 663},    {12, 13, 3, 680, 805, 226, 268, 631, 756},
    {14, 16, 4, 760, 899, 190, 224, 719, 858},    {17, 40, 5, 800, 899, 160, 179, 767, 866},
};

TEST(LevelRulesTest, EveryLengthDrawStaysInsideTheTableRow) {
  for (const Row& row : kTable) {
    for (int N = row.firstLevel; N <= row.lastLevel; ++N) {
      for (int l = 800; l < 900; ++l) {
        SCOPED_TRACE(testing::Message() << "level " << N << ", l " << l);
        const LevelRules r = LevelRules::For(N, l);
        EXPECT_EQ(r.extraSegments + 1, row.segments);
        EXPECT_GE(r.roadLength, row.minR);
        EXPECT_LE(r.roadLength, row.maxR);
        EXPECT_GE(r.segmentLength, row.minSegment);
        EXPECT_LE(r.segmentLength, row.maxSegment);
        EXPECT_GE(r.finishPosX, row.minFinish);
        EXPECT_LE(r.finishPosX, row.maxFinish);
        EXPECT_EQ(r.finishPosX, r.roadLength + 8 * r.extraSegments - 65);
        EXPECT_EQ(r.segmentLength, r.roadLength / (r.extraSegments + 1));
        if (N >= 15) {
          EXPECT_EQ(r.roadLength, l) << "the road stops growing at level 15";
        }
      }
    }
  }
}

TEST(LevelRulesTest, LengthGrowsLinearlyUntilLevelFifteen) {
  // Truncation of 200 + (l - 200) * N / 15, so the two ends of the draw bracket every level.
  EXPECT_EQ(LevelRules::For(1, 800).roadLength, 240);
  EXPECT_EQ(LevelRules::For(1, 899).roadLength, 246);
  EXPECT_EQ(LevelRules::For(14, 899).roadLength, 852);
  EXPECT_EQ(LevelRules::For(15, 899).roadLength, 899);
  EXPECT_EQ(LevelRules::For(40, 899).roadLength, 899);
}

TEST(LevelRulesTest, BuiltLevelsFollowTheirOwnDraw) {
  GameWorld world(0);
  for (int N = 0; N <= 40; ++N) {
    SCOPED_TRACE(testing::Message() << "level " << N);
    Level& level = N == 0 ? world.level() : world.Rebuild(N);
    // The build's first draw is the length; reseeding gives it back.
    Random random(static_cast<std::uint32_t>(N));
    const int l = random.Range(800, 900);
    const LevelRules r = LevelRules::For(N, l);

    EXPECT_EQ(level.roadLength, static_cast<float>(r.roadLength));
    EXPECT_EQ(level.finishPosX, r.finishPosX);
    EXPECT_EQ(level.slope, -0.1f);
    ASSERT_EQ(level.waves.size(), static_cast<size_t>(r.extraSegments + 1));
    ASSERT_EQ(level.wavesForeground.size(), level.waves.size());
    for (const Wave& w : level.waves) EXPECT_EQ(w.length, static_cast<float>(r.segmentLength));
    EXPECT_EQ(level.roadLengthFull - level.roadLength, 12.0f * static_cast<float>(r.extraSegments));
    EXPECT_EQ(world.level().gameObject().name, "Level_" + std::to_string(N));
  }
}

}  // namespace
}  // namespace sledrun
