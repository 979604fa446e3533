// The tuned min/max pair: its pick honours both ends in either order and comes from the global
// generator.
#include "util/range.h"

#include <gtest/gtest.h>

#include "util/random.h"

namespace sledrun {
namespace {

// Tests how Range interpolates and draws between its two ends, including pairs whose min is above
// their max. Lerp is checked against a table, while GetRandom is checked for bounds and then
// against Random::Range on a generator with the same seed.
TEST(RangeTest, LerpIsClampedInEitherOrder) {
  struct Case {
    Range range;
    float val, expected;
  };
  const Case cases[] = {
      {{2, 6}, 0.5f, 4}, {{2, 6}, -1, 2}, {{2, 6}, 2, 6}, {{6, 2}, 0.25f, 5}, {{6, 2}, 9, 2},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(c.range.Lerp(c.val), c.expected) << c.range.min << ".." << c.range.max;
  }
}

TEST(RangeTest, GetRandomStaysBetweenTheEnds) {
  Random random(12);
  for (const Range r : {Range{0.8f, 1.2f}, Range{1.2f, 0.8f}, Range{-3, -3}}) {
    const float low = r.min < r.max ? r.min : r.max;
    const float high = r.min < r.max ? r.max : r.min;
    bool belowMid = false, aboveMid = false;
    for (int i = 0; i < 1000; ++i) {
      const float v = r.GetRandom(random);
      ASSERT_GE(v, low);
      ASSERT_LE(v, high);
      belowMid |= v < (low + high) / 2;
      aboveMid |= v > (low + high) / 2;
    }
    // A range with equal ends has its midpoint at that same value, so neither flag may be set; the
    // other two must reach both halves.
    EXPECT_EQ(belowMid, low < high);
    EXPECT_EQ(aboveMid, low < high);
  }
}

TEST(RangeTest, GetRandomIsOneFloatDraw) {
  Random random(99);
  const float a = Range{1, 3}.GetRandom(random);
  const float b = Range{-1, 0}.GetRandom(random);
  // The mirror repeats the two draws in the same order.
  Random mirror(99);
  EXPECT_EQ(a, mirror.Range(1.0f, 3.0f));
  EXPECT_EQ(b, mirror.Range(-1.0f, 0.0f));
}

}  // namespace
}  // namespace sledrun
