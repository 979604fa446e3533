// The noise must stay in 0..1, be repeatable, and actually vary along the lines the camera and the
// road sample (one axis held at 0).
#include "util/perlin.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace sledrun {
namespace {

struct Spread {
  float low = 1.0f;
  float high = 0.0f;
  void Add(float v) {
    low = std::min(low, v);
    high = std::max(high, v);
  }
};

TEST(PerlinTest, StaysInUnitRangeAndSpansMostOfItOverAGrid) {
  Spread s;
  for (int i = 0; i < 200; ++i) {
    for (int j = 0; j < 200; ++j) {
      const float v = Perlin(i * 0.173f - 17.0f, j * 0.131f - 13.0f);
      ASSERT_GE(v, 0.0f);
      ASSERT_LE(v, 1.0f);
      s.Add(v);
    }
  }
  EXPECT_LT(s.low, 0.15f);
  EXPECT_GT(s.high, 0.85f);
}

TEST(PerlinTest, VariesAlongEachAxisLine) {
  // Camera sway samples Perlin(0.1 t, 0) and Perlin(0, 0.1 t); a flat or timid line would freeze it.
  Spread alongX, alongY;
  for (int i = 0; i < 5000; ++i) {
    const float t = i * 0.05f;
    alongX.Add(Perlin(t, 0));
    alongY.Add(Perlin(0, t));
  }
  EXPECT_GT(alongX.high - alongX.low, 0.6f);
  EXPECT_GT(alongY.high - alongY.low, 0.6f);
}

TEST(PerlinTest, NotStuckAtLatticePoints) {
  Spread s;
  for (int i = 0; i < 64; ++i) s.Add(Perlin(static_cast<float>(i), static_cast<float>(i % 7)));
  EXPECT_GT(s.high - s.low, 0.2f);
}

TEST(PerlinTest, RepeatableAndSmooth) {
  for (float x : {0.0f, 1.3f, 47.25f, -8.5f}) {
    EXPECT_EQ(Perlin(x, 2.7f), Perlin(x, 2.7f));
    // Neighbouring samples differ by little: the road and sway rely on continuity.
    EXPECT_NEAR(Perlin(x, 2.7f), Perlin(x + 0.001f, 2.7f), 0.01f);
  }
}

}  // namespace
}  // namespace sledrun
