// Authored curves: values at and between keys, the ends held, steps, and smooth keys without kinks.
#include "util/response_curve.h"

#include <gtest/gtest.h>

#include <cmath>

namespace sledrun {
namespace {

TEST(ResponseCurveTest, HermiteBetweenKeysHoldsTheEnds) {
  // Flat tangents on 0..1 give the smoothstep 3s^2 - 2s^3; slope-1 tangents give the straight line.
  const ResponseCurve ease({{0, 0, 0, 0}, {1, 1, 0, 0}});
  const ResponseCurve line({{0, 0, 1, 1}, {1, 1, 1, 1}});
  struct Case {
    const ResponseCurve* curve;
    float time, expected;
  };
  const Case cases[] = {
      {&ease, 0.25f, 0.15625f}, {&ease, 0.5f, 0.5f}, {&ease, 1, 1}, {&ease, -3, 0}, {&ease, 7, 1},
      {&line, 0.25f, 0.25f},    {&line, 0.8f, 0.8f},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.time), c.expected, 1e-6f) << "at " << c.time;
}

TEST(ResponseCurveTest, TangentsScaleWithTheSegmentLength) {
  // On a segment of length 2 the slope-1 tangents of a line from (0,0) to (2,2) must still give a line.
  const ResponseCurve line({{0, 0, 1, 1}, {2, 2, 1, 1}});
  for (float t : {0.3f, 1.0f, 1.7f}) EXPECT_NEAR(line.Evaluate(t), t, 1e-5f);
}

TEST(ResponseCurveTest, EmptyIsZeroAndOneKeyIsConstant) {
  EXPECT_EQ(ResponseCurve().Evaluate(0.5f), 0);
  EXPECT_EQ(ResponseCurve::Constant(0.7f).Evaluate(-1), 0.7f);
  EXPECT_EQ(ResponseCurve::Constant(0.7f).Evaluate(9), 0.7f);
}

TEST(ResponseCurveTest, KeysAreSortedAndTwoAtOneTimeMakeAStep) {
  const ResponseCurve step({{1, 5, 0, 0}, {0, 0, 0, 0}, {1, 1, 0, 0}, {2, 1, 0, 0}});
  EXPECT_NEAR(step.Evaluate(0.5f), 2.5f, 1e-5f) << "between the first key and the first at time 1";
  EXPECT_EQ(step.Evaluate(1.5f), 1) << "after the step the later key of time 1 counts";
}

TEST(ResponseCurveTest, SmoothKeysPassThroughThePointsWithoutKinks) {
  const ResponseCurve c = ResponseCurve::Smooth({{0, 0}, {0.5f, 0.8f}, {1, 1}});
  EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 0.8f);
  // The slope just left and just right of the inner key agree.
  const float h = 1e-3f;
  const float left = (c.Evaluate(0.5f) - c.Evaluate(0.5f - h)) / h;
  const float right = (c.Evaluate(0.5f + h) - c.Evaluate(0.5f)) / h;
  EXPECT_NEAR(left, right, 0.01f);
  EXPECT_NEAR(left, 1.0f, 0.01f) << "the slope between its neighbours";
  // Two points make a straight line.
  const ResponseCurve two = ResponseCurve::Linear(0, 1, 4, 3);
  EXPECT_NEAR(two.Evaluate(1), 1.5f, 1e-5f);
  EXPECT_NEAR(two.Evaluate(3), 2.5f, 1e-5f);
}

}  // namespace
}  // namespace sledrun
