// Splitting outlines into the convex pieces the Box2D backend can hold.
#include "platform/box2d/convex_split.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace sledrun {
namespace {

// Splits outlines with a limit of 8 corners a piece and judges the pieces by their properties, not
// by where the cuts fall. Areas are signed, so a lost piece or one wound clockwise changes the sum
// that is compared with the outline's known area. Each piece is also checked on its own for
// convexity, corner count and winding.
float Area(const std::vector<std::vector<Vec2>>& pieces) {
  float a = 0;
  for (const auto& p : pieces) a += SignedArea2(p) / 2;
  return a;
}

// Takes the cross product at each three corners in a row, wrapping past the end; a negative one is
// a right turn. For (0,0), (1,0), (1,1) it is 1, a left turn. The small tolerance lets straight
// corners through despite rounding.
bool Convex(const std::vector<Vec2>& p) {
  for (size_t i = 0; i < p.size(); ++i) {
    const Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
    if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) < -1e-6f) return false;
  }
  return true;
}

std::vector<Vec2> Circle(int n, float r) {
  std::vector<Vec2> out;
  for (int i = 0; i < n; ++i) out.push_back({r * std::cos(i * 6.2831853f / n), r * std::sin(i * 6.2831853f / n)});
  return out;
}

TEST(ConvexSplit, PiecesAreConvexSmallAndCoverTheOutline) {
  struct Case {
    const char* name;
    std::vector<Vec2> outline;
    float area;
    size_t maxPieces;
  };
  // A 6 by 3 block less a 4 by 2 opening: 18 - 8 = 10. The floor and two walls make the three
  // pieces allowed.
  const std::vector<Vec2> cup{{-3, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {-2, 1}, {-2, 3}, {-3, 3}};
  std::vector<Vec2> cupClockwise(cup.rbegin(), cup.rend());
  const std::vector<Vec2> cases_l{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  // Each cut adds two corners in total, so k pieces of the 32-gon share 32 + 2(k - 1) corners.
  // With at most 8 each, k must be at least 5, which is also the most allowed here.
  const Case cases[] = {
      {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, 1},
      {"L shape", cases_l, 3, 2},
      {"cup", cup, 10, 3},
      {"cup, clockwise", cupClockwise, 10, 3},
      {"32-gon", Circle(32, 1), 32 * 0.5f * std::sin(6.2831853f / 32), 5},
  };
  for (const Case& c : cases) {
    const auto pieces = SplitIntoConvex(c.outline, 8);
    ASSERT_FALSE(pieces.empty()) << c.name;
    EXPECT_LE(pieces.size(), c.maxPieces) << c.name;
    EXPECT_NEAR(Area(pieces), c.area, 1e-3f) << c.name;
    for (const auto& p : pieces) {
      EXPECT_GE(p.size(), 3u) << c.name;
      EXPECT_LE(p.size(), 8u) << c.name;
      EXPECT_TRUE(Convex(p)) << c.name;
      EXPECT_GT(SignedArea2(p), 0) << c.name << ": counter-clockwise";
    }
  }
}

TEST(ConvexSplit, OutlinesWithoutAreaGiveNothing) {
  EXPECT_TRUE(SplitIntoConvex({}, 8).empty());
  EXPECT_TRUE(SplitIntoConvex({{0, 0}, {1, 1}}, 8).empty());
  EXPECT_TRUE(SplitIntoConvex({{0, 0}, {1, 1}, {2, 2}, {3, 3}}, 8).empty()) << "all on one line";
  EXPECT_TRUE(SplitIntoConvex({{0, 0}, {0, 0}, {0, 0}}, 8).empty());
}

TEST(ConvexSplit, RepeatedAndCollinearPointsAreDropped) {
  // Of the seven points, (0.5, 0) lies on an edge, (1, 0) comes twice and the last repeats the
  // first across the wrap, which leaves the square's four.
  const auto pieces = SplitIntoConvex({{0, 0}, {0.5f, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, 8);
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0].size(), 4u);
}

}  // namespace
}  // namespace sledrun
