// The shared helpers at the values the game's formulas rely on, and at their edges.
#include "util/sys.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "util/random.h"

namespace sledrun {
namespace {

// Tests the shared Sys helpers for interpolation, rounding, geometry, colour, random choice and
// conversion. Most tests walk a table of inputs and expected results, and name the failing row in
// the message. Computed floats are mostly compared within kEps, while results that must land on a
// value use exact equality. The random tests use fixed seeds, so their outcome repeats from run to
// run.
constexpr float kEps = 1e-4f;

TEST(SysInterpolationTest, LerpClampsTheFactor) {
  struct Case {
    float a, b, t, expected;
  };
  // A NaN factor has to act like 0 and give the first end, -2. If it slipped through the clamp the
  // result would be NaN, which fails the nearness check.
  const Case cases[] = {
      {0, 10, -1, 0}, {0, 10, 0, 0}, {0, 10, 0.25f, 2.5f}, {0, 10, 1, 10}, {0, 10, 3, 10},
      {10, 0, 0.25f, 7.5f}, {-2, 2, NAN, -2},
  };
  for (const Case& c : cases) EXPECT_NEAR(Sys::Lerp(c.a, c.b, c.t), c.expected, kEps) << c.t;
}

TEST(SysInterpolationTest, Easings) {
  struct Case {
    const char* name;
    float (*ease)(float, float, float);
    float t, expected;
  };
  // The middle values follow quarter and half waves: at 0.5 IN gives 10 * (1 - cos 45°) = 2.9289
  // and OUT gives 10 * sin 45° = 7.0711, while Smooth at 0.25 gives 10 * (1 - cos 45°) / 2 =
  // 1.4645.
  const Case cases[] = {
      {"Smooth", Sys::SmoothLerp, -0.5f, 0},     {"Smooth", Sys::SmoothLerp, 0, 0},
      {"Smooth", Sys::SmoothLerp, 0.5f, 5},      {"Smooth", Sys::SmoothLerp, 1, 10},
      {"Smooth", Sys::SmoothLerp, 2, 10},        {"Smooth", Sys::SmoothLerp, 0.25f, 1.4645f},
      {"IN", Sys::SmoothLerpIN, 0, 0},           {"IN", Sys::SmoothLerpIN, 0.5f, 2.9289f},
      {"IN", Sys::SmoothLerpIN, 1, 10},          {"IN", Sys::SmoothLerpIN, 5, 10},
      {"OUT", Sys::SmoothLerpOUT, -1, 0},        {"OUT", Sys::SmoothLerpOUT, 0.5f, 7.0711f},
      {"OUT", Sys::SmoothLerpOUT, 1, 10},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(c.ease(0, 10, c.t), c.expected, kEps) << c.name << " t=" << c.t;
  }
}

TEST(SysInterpolationTest, VectorSLerpEasesEachComponent) {
  const Vec3 p{0, 10, -4};
  const Vec3 m{10, 20, -12};
  const Vec3 half = Sys::Vector3SLerp(p, m, 0.5f);
  EXPECT_NEAR(half.x, 5, kEps);
  EXPECT_NEAR(half.y, 15, kEps);
  EXPECT_NEAR(half.z, -8, kEps);
  const Vec3 quarter = Sys::Vector3SLerp(p, m, 0.25f);
  // The quarter point tells easing from a plain lerp, which would give 2.5 here; at one half the
  // two agree.
  EXPECT_NEAR(quarter.x, Sys::SmoothLerp(0, 10, 0.25f), kEps);
  // A factor past 1 must give the target itself, with no rounding left over.
  EXPECT_EQ(Sys::Vector3SLerp(p, m, 1.5f), m);
  const Vec2 v = Sys::Vector2SLerp({0, 4}, {2, 0}, 0.5f);
  EXPECT_NEAR(v.x, 1, kEps);
  EXPECT_NEAR(v.y, 2, kEps);
}

TEST(SysInterpolationTest, WaveLerpPassesThroughItsThreePoints) {
  struct Case {
    float a, b, c, t, expected;
  };
  // The value b is reached at t = 0.5. The 0.75 at a quarter fits the parabola 4t(1 - t); two
  // straight pieces would give 0.5 there. Factors outside 0..1 hold the end values.
  const Case cases[] = {
      {0, 1, 0, 0, 0},       {0, 1, 0, 0.5f, 1},  {0, 1, 0, 1, 0},       {0, 1, 0, 0.25f, 0.75f},
      {2, 5, 4, 0.5f, 5},    {2, 5, 4, 0, 2},     {2, 5, 4, 1, 4},       {0, 1, 0, -1, 0},
      {0, 1, 0, 2, 0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Sys::WaveLerp(c.a, c.b, c.c, c.t), c.expected, kEps)
        << c.a << "," << c.b << "," << c.c << " t=" << c.t;
  }
}

TEST(SysInterpolationTest, MapStaysBetweenOutputsInEitherOrder) {
  struct Case {
    float val, inMin, inMax, outMin, outMax;
    float expected;
  };
  // The position within the input range is clamped before it is applied to the outputs. With input
  // 10..0, a value of 2 lies (2 - 10) / (0 - 10) = 0.8 of the way, hence 180. A zero-width input
  // has no such fraction, yet must still give one of the outputs and not NaN.
  const Case cases[] = {
      {5, 0, 10, 100, 200, 150},
      {20, 0, 10, 100, 200, 200},
      {-20, 0, 10, 100, 200, 100},
      {5, 0, 10, -0.1f, -6, -3.05f},
      {50, 0, 10, -0.1f, -6, -6},
      {5, 10, 0, 100, 200, 150},  // reversed input range
      {2, 10, 0, 100, 200, 180},
      {3, 3, 3, 1, 2, 1},         // zero-width input range stays in range
      {4, 3, 3, 1, 2, 2},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Sys::Map(c.val, c.inMin, c.inMax, c.outMin, c.outMax), c.expected, kEps)
        << "val " << c.val << " in " << c.inMin << ".." << c.inMax;
  }
}

TEST(SysMathTest, SignAndNearest) {
  EXPECT_EQ(Sys::Sign(0.0f), 1.0f);
  // Negative zero compares equal to zero, so it counts as positive; Sign has no zero result.
  EXPECT_EQ(Sys::Sign(-0.0f), 1.0f);
  EXPECT_EQ(Sys::Sign(3.0f), 1.0f);
  EXPECT_EQ(Sys::Sign(-1e-9f), -1.0f);
  struct Case {
    float x, expected;
  };
  // Halves go to the even neighbour: 2.5 gives 2 but 3.5 gives 4. Rounding halves away from zero
  // would break the 2.5, 0.5, -0.5 and -2.5 rows.
  const Case cases[] = {{2.5f, 2}, {3.5f, 4}, {0.5f, 0}, {-0.5f, 0}, {-1.5f, -2}, {-2.5f, -2},
                        {2.4f, 2}, {2.6f, 3}, {-2.6f, -3}, {7, 7}};
  for (const Case& c : cases) EXPECT_EQ(Sys::Nearest(c.x), c.expected) << c.x;
}

TEST(SysMathTest, DistanceAndCenter) {
  EXPECT_EQ(Sys::MathDist(3, -2), 5);
  EXPECT_EQ(Sys::MathDist(-2, 3), 5);
  // The extra parentheses keep the comma inside the braces from being read as a separator of macro
  // arguments.
  EXPECT_EQ(Sys::Vector2Center({-2, 4}, {6, 0}), (Vec2{2, 2}));
}

TEST(SysGeometryTest, AngleToVector2IsSineFirst) {
  struct Case {
    float angle;
    Vec2 expected;
  };
  // The vector is (sin, cos), so 0 degrees points along +y and growing angles turn clockwise,
  // towards +x at 90. This is the opposite sense to Vector2Rotate below.
  const Case cases[] = {{0, {0, 1}}, {90, {1, 0}}, {180, {0, -1}}, {-90, {-1, 0}}, {45, {0.7071f, 0.7071f}}};
  for (const Case& c : cases) {
    const Vec2 v = Sys::AngleToVector2(c.angle);
    EXPECT_NEAR(v.x, c.expected.x, kEps) << c.angle;
    EXPECT_NEAR(v.y, c.expected.y, kEps) << c.angle;
  }
}

TEST(SysGeometryTest, Vector2RotateTurnsCounterClockwise) {
  struct Case {
    Vec2 v;
    float degrees;
    Vec2 expected;
  };
  // For (0, 2) turned by 90 degrees, x becomes 0 * cos - 2 * sin = -2, which pins the sign of the
  // sine terms.
  const Case cases[] = {
      {{1, 0}, 90, {0, 1}}, {{1, 0}, -90, {0, -1}}, {{0, 2}, 90, {-2, 0}}, {{3, 4}, 360, {3, 4}},
      {{1, 1}, 180, {-1, -1}},
  };
  for (const Case& c : cases) {
    const Vec2 r = Sys::Vector2Rotate(c.v, c.degrees);
    EXPECT_NEAR(r.x, c.expected.x, kEps) << c.degrees;
    EXPECT_NEAR(r.y, c.expected.y, kEps) << c.degrees;
  }
}

TEST(SysGeometryTest, AnglePointsIsUnsignedTurnBetweenSegments) {
  struct Case {
    Vec2 p0, p1, p2;
    float expected;
  };
  // The angle is the change of heading from p0-p1 to p1-p2, not the inner corner at p1, so a
  // straight path gives 0 and a reversal 180. A segment without length has no heading and must
  // yield 0.
  const Case cases[] = {
      {{0, 0}, {1, 0}, {2, 0}, 0},      // straight on
      {{0, 0}, {1, 0}, {1, 1}, 90},     // left turn
      {{0, 0}, {1, 0}, {1, -1}, 90},    // right turn, same magnitude
      {{0, 0}, {1, 0}, {0, 0}, 180},    // doubling back
      {{0, 0}, {1, 0}, {2, 1}, 45},
      {{1, 1}, {1, 1}, {5, 3}, 0},      // zero-length first segment
      {{0, 0}, {2, 2}, {2, 2}, 0},      // zero-length second segment
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Sys::AnglePoints(c.p0, c.p1, c.p2), c.expected, 1e-3f)
        << c.p2.x << "," << c.p2.y;
  }
}

TEST(SysGeometryTest, StepAngleSnapsAndDropsWholeTurns) {
  struct Case {
    float angle, step, expected;
  };
  // Whole turns are dropped first and the rest is snapped: 400 leaves 40, which goes to 45. The
  // order shows at 359, which snaps up to 360 and stays there; dropping turns last would make it
  // 0. Negative angles keep their sign.
  const Case cases[] = {
      {400, 45, 45}, {-100, 45, -90}, {359, 45, 360}, {0, 45, 0}, {22.5f, 45, 0},  // half to even
      {67.5f, 45, 90}, {-400, 45, -45}, {720, 90, 0}, {10, 90, 0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Sys::StepAngle(c.angle, c.step), c.expected, kEps) << c.angle << " / " << c.step;
  }
}

TEST(SysGeometryTest, PointInTriangleEdgesDependOnWinding) {
  const Vec2 a{0, 0}, b{4, 0}, c{0, 4};  // a, b, c is counter-clockwise
  struct Case {
    const char* what;
    Vec2 p;
    bool inCcw, inCw;
  };
  // Points on the border count as inside for counter-clockwise corners and outside for clockwise
  // ones, so swapping two corners changes the answer there, though not for the interior.
  const Case cases[] = {
      {"interior", {1, 1}, true, true},
      {"outside", {3, 3}, false, false},
      {"far outside", {-1, 2}, false, false},
      {"on bottom edge", {2, 0}, true, false},
      {"on hypotenuse", {2, 2}, true, false},
      {"on a vertex", {0, 0}, true, false},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(Sys::PointInTriangle(k.p, a, b, c), k.inCcw) << k.what << " (ccw)";
    EXPECT_EQ(Sys::PointInTriangle(k.p, a, c, b), k.inCw) << k.what << " (cw)";
  }
}

TEST(SysGeometryTest, MouseToWorldOrthographic) {
  // A 1600 x 900 screen, half-height 5: the view spans 16/9 * 5 either side horizontally.
  const float aspect = 1600.0f / 900.0f;
  const Vec2 cam{10, -3};
  struct Case {
    Vec2 m, delta;
  };
  // Pixels count from the bottom-left corner. For (400, 675), x is a quarter across, or -0.5 of
  // the half-width, and y is three quarters up, or 0.5 of the half-height 5, giving 2.5.
  const Case cases[] = {
      {{800, 450}, {0, 0}},
      {{0, 0}, {-aspect * 5, -5}},
      {{1600, 900}, {aspect * 5, 5}},
      {{400, 675}, {-aspect * 2.5f, 2.5f}},
  };
  for (const Case& c : cases) {
    const Vec2 d = Sys::MouseToWorldOrthographicDelta(c.m, 5, aspect, 1600, 900);
    EXPECT_NEAR(d.x, c.delta.x, kEps) << c.m.x << "," << c.m.y;
    EXPECT_NEAR(d.y, c.delta.y, kEps) << c.m.x << "," << c.m.y;
    // The world position is the same offset added to the camera: pixel (0, 0) maps to y = -3 - 5 =
    // -8.
    const Vec2 w = Sys::MouseToWorldOrthographic(c.m, 5, cam, aspect, 1600, 900);
    EXPECT_NEAR(w.x, cam.x + c.delta.x, kEps);
    EXPECT_NEAR(w.y, cam.y + c.delta.y, kEps);
  }
}

TEST(SysGeometryTest, UIIntersectsIncludesLeftAndBottomEdgesOnly) {
  // Centre (100, 50), 40 x 20: spans [80, 120) x [40, 60).
  const std::vector<UiRect> rects{{{100, 50}, {40, 20}}, {{300, 300}, {10, 10}}};
  struct Case {
    const char* what;
    Vec2 p;
    bool inside;
  };
  // With one side of each axis left out, two rectangles that touch don't both claim a point on
  // their shared edge. The row at (301, 299) shows that the search goes on past the first
  // rectangle.
  const Case cases[] = {
      {"centre", {100, 50}, true},
      {"left edge", {80, 50}, true},
      {"bottom edge", {100, 40}, true},
      {"bottom-left corner", {80, 40}, true},
      {"right edge", {120, 50}, false},
      {"top edge", {100, 60}, false},
      {"just inside right", {119.99f, 59.99f}, true},
      {"left of it", {79.99f, 50}, false},
      {"second rectangle", {301, 299}, true},
      {"between them", {200, 200}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(Sys::UIIntersects(rects, c.p), c.inside) << c.what;
  EXPECT_FALSE(Sys::UIIntersects({}, {0, 0}));
}

TEST(SysColourTest, RgbFromBytesClamps) {
  // Bytes are divided by 255, so 51 gives 0.2, and RGB sets alpha to 1.
  EXPECT_EQ(Sys::RGB(255, 0, 51), (Rgba{1, 0, 0.2f, 1}));
  EXPECT_EQ(Sys::RGB(300, -20, 255), (Rgba{1, 0, 1, 1}));
  EXPECT_EQ(Sys::RGBA(0, 255, 0, 51), (Rgba{0, 1, 0, 0.2f}));
  EXPECT_EQ(Sys::RGBA(0, 0, 0, 999), (Rgba{0, 0, 0, 1}));
  EXPECT_EQ(Sys::RGBA(0, 0, 0, -1), (Rgba{0, 0, 0, 0}));
}

TEST(SysColourTest, ColorMoveTowards) {
  const Rgba black{0, 0, 0, 1};
  const Rgba white{1, 1, 1, 1};
  // Black to white is a distance of sqrt(3) in colour space.
  const float dist = std::sqrt(3.0f);
  struct Case {
    const char* what;
    Rgba from;
    float maxDelta;
    Rgba expected;
  };
  // The step is a length along the line to the target, so a quarter of sqrt(3) moves each channel
  // by 0.25. A negative step goes the other way without a clamp, and channels may drop below 0.
  // When the distance is zero there is no direction to move in, and the target is returned
  // whatever the step.
  const Case cases[] = {
      {"small step", black, dist / 4, {0.25f, 0.25f, 0.25f, 1}},
      {"exact reach", black, dist, white},
      {"overshoot lands on target", black, 10, white},
      {"already there", white, 0.1f, white},
      {"already there, negative step", white, -0.1f, white},
      {"zero step stays", black, 0, black},
      {"negative step moves away", {0.5f, 0.5f, 0.5f, 1}, -dist / 4, {0.25f, 0.25f, 0.25f, 1}},
      {"large negative step keeps going", {0.5f, 0.5f, 0.5f, 1}, -dist, {-0.5f, -0.5f, -0.5f, 1}},
  };
  for (const Case& c : cases) {
    const Rgba r = Sys::Color_MoveTowards(c.from, white, c.maxDelta);
    EXPECT_NEAR(r.r, c.expected.r, kEps) << c.what;
    EXPECT_NEAR(r.g, c.expected.g, kEps) << c.what;
    EXPECT_NEAR(r.b, c.expected.b, kEps) << c.what;
    EXPECT_NEAR(r.a, c.expected.a, kEps) << c.what;
  }
  // Alpha counts as a fourth component of the distance.
  const Rgba fade = Sys::Color_MoveTowards({1, 0, 0, 0}, {1, 0, 0, 1}, 0.25f);
  EXPECT_NEAR(fade.a, 0.25f, kEps);
}

TEST(SysColourTest, HsvOfPrimariesAndGreys) {
  struct Case {
    Rgba rgb;
    float h, s, v;
  };
  // Hue is a fraction of a full turn, so yellow at 60 degrees is 1/6. Saturation is (max - min) /
  // max: for 0.5 and 0.25 that is 0.5. Greys have no hue and black no saturation either; both are
  // reported as 0.
  const Case cases[] = {
      {{1, 0, 0, 1}, 0, 1, 1},           {{0, 1, 0, 1}, 1.0f / 3, 1, 1},
      {{0, 0, 1, 1}, 2.0f / 3, 1, 1},    {{1, 1, 0, 1}, 1.0f / 6, 1, 1},
      {{1, 0, 1, 1}, 5.0f / 6, 1, 1},    {{0.5f, 0.5f, 0.5f, 1}, 0, 0, 0.5f},
      {{0, 0, 0, 1}, 0, 0, 0},           {{0.5f, 0.25f, 0.25f, 1}, 0, 0.5f, 0.5f},
      {{1, 0, 1e-8f, 1}, 0, 1, 1},  // a hue a hair below red wraps to 0, not to 1
  };
  for (const Case& c : cases) {
    // Starting at -1, outside the valid results, exposes an output that was left unwritten.
    float h = -1, s = -1, v = -1;
    Sys::RGBToHSV(c.rgb, h, s, v);
    EXPECT_NEAR(h, c.h, kEps) << c.rgb.r << "," << c.rgb.g << "," << c.rgb.b;
    EXPECT_NEAR(s, c.s, kEps);
    EXPECT_NEAR(v, c.v, kEps);
    // Uses the table's values, not the ones just computed, so an error in one conversion can't
    // hide an opposite error in the other.
    const Rgba back = Sys::HSVToRGB(c.h, c.s, c.v);
    EXPECT_NEAR(back.r, c.rgb.r, kEps);
    EXPECT_NEAR(back.g, c.rgb.g, kEps);
    EXPECT_NEAR(back.b, c.rgb.b, kEps);
    EXPECT_EQ(back.a, 1.0f);
  }
}

TEST(SysColourTest, HsvRoundTripAndHueWraps) {
  Random rng(11);
  for (int i = 0; i < 500; ++i) {
    // Braces evaluate their parts left to right, so red, green and blue take the draws in a fixed
    // order.
    const Rgba c{rng.Value(), rng.Value(), rng.Value(), 1};
    float h, s, v;
    Sys::RGBToHSV(c, h, s, v);
    ASSERT_GE(h, 0.0f);
    // Hue 1 is the same red as hue 0, so the conversion must report it as 0; the way back accepts
    // 1, as checked after the loop.
    ASSERT_LT(h, 1.0f);
    const Rgba back = Sys::HSVToRGB(h, s, v);
    EXPECT_NEAR(back.r, c.r, 1e-5f);
    EXPECT_NEAR(back.g, c.g, 1e-5f);
    EXPECT_NEAR(back.b, c.b, 1e-5f);
  }
  const Rgba red = Sys::HSVToRGB(1.0f, 1, 1);
  EXPECT_NEAR(red.r, 1, kEps);
  EXPECT_NEAR(red.g, 0, kEps);
  EXPECT_NEAR(red.b, 0, kEps);
}

TEST(SysRandomTest, RandomSignIsPlusOrMinusOneAndBothOccur) {
  Random random(3);
  int minus = 0, plus = 0;
  for (int i = 0; i < 2000; ++i) {
    const int s = Sys::RandomSign(random);
    ASSERT_TRUE(s == -1 || s == 1) << s;
    (s < 0 ? minus : plus)++;
  }
  // About 1000 of each sign are expected, so 800 leaves a wide margin.
  EXPECT_GT(minus, 800);
  EXPECT_GT(plus, 800);
}

TEST(SysRandomTest, RandomHelpersDrawFromTheGivenGenerator) {
  // A re-seeded build must see the same signs and coins: they come from its generator, not elsewhere.
  Random random(8);
  std::vector<int> first;
  for (int i = 0; i < 32; ++i) {
    const int sign = Sys::RandomSign(random);
    const bool coin = Sys::RandomBool(random);
    // Multiplying packs both results into one number: -2, -1, 1 and 2 each stand for a single pair
    // of sign and coin.
    first.push_back(sign * (coin ? 2 : 1));
  }
  Random mirror(8);
  for (int i = 0; i < 32; ++i) {
    // This fixes how the helpers use the generator: a sign takes one Value, a coin one integer
    // draw, in that order. The coin is true for 500000 to 999999, exactly half of the million
    // possible results.
    const int sign = mirror.Value() < 0.5f ? -1 : 1;
    const bool coin = mirror.Range(0, 1000000) > 499999;
    EXPECT_EQ(first[static_cast<std::size_t>(i)], sign * (coin ? 2 : 1)) << i;
  }
}

TEST(SysRandomTest, RandomBoolIsFair) {
  Random random(4);
  int yes = 0;
  for (int i = 0; i < 4000; ++i) yes += Sys::RandomBool(random) ? 1 : 0;
  EXPECT_NEAR(yes, 2000, 200);
}

TEST(SysConversionTest, BoolAndInt) {
  EXPECT_EQ(Sys::BoolToInt(true), 1);
  EXPECT_EQ(Sys::BoolToInt(false), 0);
  struct Case {
    int val;
    bool expected;
  };
  // Only positive numbers are true, unlike the built-in conversion, where -1 would be true as
  // well.
  const Case cases[] = {{-1, false}, {0, false}, {1, true}, {2, true}, {-2147483647, false}};
  for (const Case& c : cases) EXPECT_EQ(Sys::IntToBool(c.val), c.expected) << c.val;
}

TEST(SysConversionTest, NormalizeBigNumberGroupsDigitsInThrees) {
  struct Case {
    std::string in, out;
  };
  // Groups are counted from the right over characters, and a minus sign counts as one. "-123"
  // therefore has four and becomes "- 123", while in "-1234" the sign shares the first group with
  // the 1. A length divisible by three gets no leading space.
  const Case cases[] = {
      {"", ""},          {"7", "7"},           {"12", "12"},         {"123", "123"},
      {"1234", "1 234"}, {"12345", "12 345"},  {"123456", "123 456"}, {"1000000", "1 000 000"},
      {"-123", "- 123"}, {"-1234", "-1 234"},  {"2147483647", "2 147 483 647"},
  };
  for (const Case& c : cases) EXPECT_EQ(Sys::NormalizeBigNumber(c.in), c.out) << '"' << c.in << '"';
}

}  // namespace
}  // namespace sledrun
