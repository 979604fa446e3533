// The generator must give one fixed sequence per seed on every platform, and its three draws must
// honour their ends.
#include "util/random.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace sledrun {
namespace {

// Pinned on purpose: a level is rebuilt from its number and saved coin ids refer to what was built,
// so if these change, every player's saved "CoinsArray" points at different coins. A change here must
// be a deliberate decision, never a side effect of a refactor or a new compiler.
TEST(RandomTest, FixedSeedGivesPinnedSequence) {
  struct Case {
    std::uint32_t seed;
    std::vector<std::uint32_t> first;
  };
  const Case cases[] = {
      {0u, {3894649422u, 2055130073u, 2315086854u, 2925816488u}},
      {1u, {1412771199u, 1791099446u, 124312908u, 1968572995u}},
      {42u, {3270867926u, 1795671209u, 1924641435u, 1143034755u}},
  };
  for (const Case& c : cases) {
    Random rng(c.seed);
    for (std::size_t i = 0; i < c.first.size(); ++i) {
      EXPECT_EQ(rng.NextUInt(), c.first[i]) << "seed " << c.seed << " draw " << i;
    }
  }
}

TEST(RandomTest, PinnedDrawsForLevelSeed) {
  Random rng(7);
  EXPECT_EQ(rng.Range(0, 100), 29);
  EXPECT_EQ(rng.Value(), 16411338.0f / 16777216.0f);  // Value() steps are k / 2^24
  EXPECT_EQ(rng.Range(-5.0f, 5.0f), -0x1.cd48ap-1f);
}

TEST(RandomTest, ReseedingRestartsTheSequence) {
  Random rng(123);
  std::vector<std::uint32_t> first;
  for (int i = 0; i < 16; ++i) first.push_back(rng.NextUInt());
  rng.Seed(123);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(rng.NextUInt(), first[static_cast<std::size_t>(i)]);
}

TEST(RandomTest, NeighbouringSeedsDiffer) {
  // Level n and level n + 1 must not share a layout.
  for (std::uint32_t seed = 0; seed < 50; ++seed) {
    Random a(seed);
    Random b(seed + 1);
    int same = 0;
    for (int i = 0; i < 8; ++i) same += a.NextUInt() == b.NextUInt() ? 1 : 0;
    EXPECT_LT(same, 8) << "seed " << seed;
  }
}

TEST(RandomTest, EveryDrawConsumesOneOutput) {
  Random drawn(9);
  Random raw(9);
  drawn.Value();
  drawn.Range(3, 3);
  drawn.Range(10, 2);
  drawn.Range(1.0f, 1.0f);
  drawn.Range(0, 5);
  for (int i = 0; i < 5; ++i) raw.NextUInt();
  EXPECT_EQ(drawn.NextUInt(), raw.NextUInt());
}

constexpr std::uint32_t kMaxBits = std::numeric_limits<std::uint32_t>::max();

TEST(RandomTest, UnitDrawIncludesBothEnds) {
  EXPECT_EQ(Random::UnitFromBits(0), 0.0f);
  EXPECT_EQ(Random::UnitFromBits(kMaxBits), 1.0f);
  EXPECT_GT(Random::UnitFromBits(kMaxBits / 2), 0.49f);
  EXPECT_LT(Random::UnitFromBits(kMaxBits / 2), 0.51f);
}

TEST(RandomTest, IntDrawEndsAreLowIncludedHighExcluded) {
  struct Case {
    int lo, hi, atZero, atMax;
  };
  const Case cases[] = {
      {0, 10, 0, 9},
      {-5, 5, -5, 4},
      {7, 8, 7, 7},
      {std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
       std::numeric_limits<int>::min(), std::numeric_limits<int>::max() - 1},
      {5, 5, 5, 5},    // empty range
      {10, 2, 10, 10}, // reversed range
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Random::RangeFromBits(0, c.lo, c.hi), c.atZero) << c.lo << ".." << c.hi;
    EXPECT_EQ(Random::RangeFromBits(kMaxBits, c.lo, c.hi), c.atMax) << c.lo << ".." << c.hi;
  }
}

TEST(RandomTest, FloatDrawReturnsBothEndsExactlyInEitherOrder) {
  struct Case {
    float lo, hi;
  };
  const Case cases[] = {
      {0.1f, 0.3f}, {-6.0f, -0.1f}, {5.0f, -5.0f}, {2.5f, 2.5f}, {0.7f, 1e6f},
      {0.037f, 1.1f},  // lo + (hi - lo) rounds below hi here
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Random::RangeFromBits(0, c.lo, c.hi), c.lo);
    EXPECT_EQ(Random::RangeFromBits(kMaxBits, c.lo, c.hi), c.hi);
  }
}

TEST(RandomTest, IntDrawsCoverTheRangeAndStayInside) {
  Random rng(2024);
  std::vector<int> counts(7, 0);
  constexpr int kDraws = 70000;
  for (int i = 0; i < kDraws; ++i) {
    const int v = rng.Range(-3, 4);
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 4);
    ++counts[static_cast<std::size_t>(v + 3)];
  }
  // Each of the 7 values should get about 10000; 9000 leaves a wide margin for chance.
  for (int count : counts) EXPECT_GT(count, 9000);
}

TEST(RandomTest, FloatDrawsStayInsideAndSpreadEvenly) {
  Random rng(77);
  int low = 0;
  constexpr int kDraws = 50000;
  for (int i = 0; i < kDraws; ++i) {
    const float v = rng.Range(-0.1f, -6.0f);
    ASSERT_LE(v, -0.1f);
    ASSERT_GE(v, -6.0f);
    if (v > -3.05f) ++low;
  }
  EXPECT_NEAR(static_cast<double>(low) / kDraws, 0.5, 0.02);
}

TEST(RandomTest, ValueDrawsAreUniform) {
  Random rng(5);
  std::vector<int> buckets(10, 0);
  constexpr int kDraws = 100000;
  for (int i = 0; i < kDraws; ++i) {
    const float v = rng.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    ++buckets[std::min<std::size_t>(static_cast<std::size_t>(v * 10.0f), 9)];
  }
  for (int b : buckets) EXPECT_NEAR(b, kDraws / 10, 600);
}

}  // namespace
}  // namespace sledrun
