// The value types: the operations other floors build on, and the defaults a fresh value has.
#include "util/vec.h"

#include <gtest/gtest.h>

namespace sledrun {
namespace {

TEST(VecTest, Vec2Arithmetic) {
  constexpr Vec2 a{3, 4};
  constexpr Vec2 b{-1, 2};
  static_assert(a + b == Vec2{2, 6});
  static_assert(a - b == Vec2{4, 2});
  static_assert(-a == Vec2{-3, -4});
  static_assert(a * 2 == Vec2{6, 8} && 2 * a == a * 2);
  static_assert(a / 2 == Vec2{1.5f, 2});
  static_assert(Dot(a, b) == 5);
  // The components 3 and 4 give sqrt(9 + 16), exactly 5 in float, so plain equality needs no
  // tolerance.
  EXPECT_EQ(a.Length(), 5);
  EXPECT_NE(a, b);
  Vec2 c = a;
  c += b;
  c *= 3;
  // (3, 4) + (-1, 2) is (2, 6), tripled to (6, 18); the parentheses keep the macro from splitting
  // the braces at the comma.
  EXPECT_EQ(c, (Vec2{6, 18}));
}

TEST(VecTest, Vec3Arithmetic) {
  constexpr Vec3 a{2, 3, 6};
  static_assert(a + Vec3{1, 1, 1} == Vec3{3, 4, 7});
  static_assert(Dot(a, Vec3{1, 0, -1}) == -4);
  EXPECT_EQ(a.Length(), 7);
  Vec3 c = a;
  c -= Vec3{2, 3, 6};
  EXPECT_EQ(c, Vec3{});
}

TEST(VecTest, NormalizedHasUnitLengthAndZeroStaysZero) {
  const Vec2 n = Vec2{3, -4}.Normalized();
  EXPECT_FLOAT_EQ(n.x, 0.6f);
  EXPECT_FLOAT_EQ(n.y, -0.8f);
  // Dividing by a zero length would give NaN, which equals nothing, so this fails unless zero is
  // handled apart.
  EXPECT_EQ(Vec2{}.Normalized(), Vec2{});
  EXPECT_FLOAT_EQ((Vec3{0, 0, -9}.Normalized().z), -1.0f);
  EXPECT_EQ(Vec3{}.Normalized(), Vec3{});
}

TEST(VecTest, DefaultsAreZeroVectorsAndOpaqueWhite) {
  EXPECT_EQ(Vec2{}, (Vec2{0, 0}));
  EXPECT_EQ(Vec3{}, (Vec3{0, 0, 0}));
  EXPECT_EQ(Rgba{}, (Rgba{1, 1, 1, 1}));
  // Only the last component differs, so equality has to compare it too.
  EXPECT_NE((Rgba{1, 1, 1, 0}), Rgba{});
}

}  // namespace
}  // namespace sledrun
