// The shape of one road segment: where it starts, the start hill, the finish run-in and braking rise,
// the simplification, the ribbon mesh, the foreground strip, and the collider the physics world gets.
#include "level/wave_generator.h"

#include <gtest/gtest.h>

#include <vector>

#include "level/game_world.h"
#include "platform/engine/edge_collider.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/physics2d.h"

namespace sledrun {
namespace {

// Height gained per unit of x: over 200 units the slope alone takes the road down by 20.
constexpr float kSlope = -0.1f;
// Factor on the ridged noise, and so the furthest the road may stray from the plain slope.
constexpr float kScale = 10.0f;
constexpr float kFar = 100000.0f;  // a finish line no segment reaches

// Vertices come in pairs, the top one first and the one below it second, so the even indices trace
// the road's surface.
std::vector<Vec2> Tops(const std::vector<Vec3>& verts) {
  std::vector<Vec2> out;
  for (size_t i = 0; i < verts.size(); i += 2) out.push_back({verts[i].x, verts[i].y});
  return out;
}

// The noise is read along its diagonal, with one value for both coordinates. The bounds in these
// tests rest on results between 0 and 1.
float Ridge(float u) { return WaveGenerator::RidgedNoise1D(u, u); }

// The top edge at local x, straight between kept samples.
float EdgeAt(const std::vector<Vec2>& tops, float x) {
  // Between kept samples (0, 0) and (2, -1), x 0.5 gives -0.25. An x outside the segment records a
  // failure and returns 0.
  for (size_t i = 0; i + 1 < tops.size(); ++i)
    if (x >= tops[i].x && x <= tops[i + 1].x)
      return tops[i].y + (tops[i + 1].y - tops[i].y) * (x - tops[i].x) / (tops[i + 1].x - tops[i].x);
  ADD_FAILURE() << "x " << x << " is outside the segment";
  return 0;
}

TEST(WaveGeneratorTest, SegmentBeyondTheHillStartsAtItsOriginAndFollowsTheSlope) {
  const Vec2 center{200, -30};
  const auto tops = Tops(WaveGenerator::BuildVertices(center, 200, kSlope, kScale, false, kFar));
  EXPECT_EQ(tops.front(), (Vec2{0, 0}));
  // The noise is sampled at world x, and its value at the origin is taken off again. That puts the
  // first vertex at exactly (0, 0), where the caller placed the segment.
  const float base = kScale * Ridge(0.7f * center.x);
  for (const Vec2& t : tops) {
    const float expected = kSlope * t.x + kScale * Ridge(0.7f * (center.x + t.x)) - base;
    EXPECT_NEAR(t.y, expected, 1e-4f) << "x " << t.x;
    // The two noise values differ by at most 1, so the road stays within kScale of the slope on
    // either side.
    EXPECT_LE(std::fabs(t.y - kSlope * t.x), kScale) << "x " << t.x;
  }
}

TEST(WaveGeneratorTest, FirstSegmentStartsOnTheHillAndReachesTheRoadByFiftyFive) {
  const auto tops = Tops(WaveGenerator::BuildVertices({0, 0}, 200, kSlope, kScale, false, kFar));
  // Only a segment starting at x 0 carries the hill. Its first vertex lies 20 to 24 above the
  // origin and not on it.
  EXPECT_FLOAT_EQ(tops.front().y, 20 + 4 * Ridge(0));
  const float base = kScale * Ridge(0);
  bool sawHill = false, sawDescent = false, sawRoad = false;
  for (const Vec2& t : tops) {
    if (t.x <= 15) {
      sawHill = true;
      EXPECT_GE(t.y, 20.0f) << "x " << t.x;
      EXPECT_LE(t.y, 24.0f) << "x " << t.x;
    } else if (t.x < 55) {
      sawDescent = true;
      EXPECT_LT(t.y, 20.0f) << "x " << t.x;
    } else {
      sawRoad = true;
      EXPECT_NEAR(t.y, kSlope * t.x + kScale * Ridge(0.7f * t.x) - base, 1e-4f) << "x " << t.x;
    }
  }
  // The checks above run only for samples the simplification kept. The flags prove that each of
  // the three stretches had at least one.
  EXPECT_TRUE(sawHill && sawDescent && sawRoad);
}

TEST(WaveGeneratorTest, FinishRunInIsFlatThenTheRoadClimbsTen) {
  const Vec2 center{300, -30};
  const float finishPosX = 400;
  const auto tops = Tops(WaveGenerator::BuildVertices(center, 200, kSlope, kScale, false, finishPosX));
  // The run-in keeps the height the slope has 20 units before the line: 380 * -0.1 = -38. The
  // segment's origin, (300, -30), lies on that same slope line.
  const float finishHeight = (finishPosX - 20) * kSlope;  // world y
  for (const Vec2& t : tops) {
    const float wx = center.x + t.x;
    // With the line at 400, this takes the flat stretch from 380 to 410 at -38 and everything from
    // 460 on at -28. The rise between them is checked on the edge further down.
    if ((wx > finishPosX - 20 && wx <= finishPosX + 10) || wx >= finishPosX + 60) {
      EXPECT_NEAR(center.y + t.y, wx < finishPosX + 60 ? finishHeight : finishHeight + 10, 1e-4f) << "x " << wx;
    }
  }
  // The edge itself, between the samples the simplification kept.
  auto edge = [&](float wx) { return center.y + EdgeAt(tops, wx - center.x); };
  for (float wx : {finishPosX - 19.5f, finishPosX - 5, finishPosX, finishPosX + 9}) EXPECT_NEAR(edge(wx), finishHeight, 0.01f) << wx;
  // Halfway up the rise, at 435, the climb is 10 * (1 - cos 45°), about 2.93, and not 5: it starts
  // gently and steepens. The wider tolerance allows for straight lines between kept samples.
  EXPECT_NEAR(edge(finishPosX + 35), finishHeight + 10 * (1 - std::cos(0.5f * 1.5707964f)), 0.05f);
  EXPECT_NEAR(edge(finishPosX + 60), finishHeight + 10, 0.05f);
  EXPECT_NEAR(edge(finishPosX + 90), finishHeight + 10, 1e-3f);
}

TEST(WaveGeneratorTest, SimplificationDropsStraightSamplesButKeepsTheEnds) {
  // No roughness: a straight line, of which only the protected samples survive.
  const auto straight = Tops(WaveGenerator::BuildVertices({100, 0}, 50, kSlope, 0.0f, false, kFar));
  std::vector<float> xs;
  for (const Vec2& t : straight) xs.push_back(t.x);
  // Samples lie 0.5 apart, so a length of 50 ends at 49.5. The first three and the last are kept
  // even on a straight line, where every other sample can go.
  EXPECT_EQ(xs, (std::vector<float>{0.0f, 0.5f, 1.0f, 49.5f}));

  const auto rough = Tops(WaveGenerator::BuildVertices({100, 0}, 181, kSlope, kScale, false, kFar));
  ASSERT_GE(rough.size(), 4u);
  EXPECT_EQ(rough[0].x, 0.0f);
  EXPECT_EQ(rough[1].x, 0.5f);
  EXPECT_EQ(rough[2].x, 1.0f);
  EXPECT_EQ(rough.back().x, 180.5f);
  // 181 units at two samples each make 362, so anything below that shows samples were dropped.
  EXPECT_LT(rough.size(), 362u) << "a gentle road should lose samples";
}

TEST(WaveGeneratorTest, MeshIsARibbonFiftyUnitsDeep) {
  const auto verts = WaveGenerator::BuildVertices({100, 0}, 120, kSlope, kScale, false, kFar);
  ASSERT_EQ(verts.size() % 2, 0u);
  for (size_t i = 0; i < verts.size(); i += 2) {
    EXPECT_EQ(verts[i + 1].x, verts[i].x);
    // The lower edge copies the upper one 50 units down, so the bottom of the ribbon follows every
    // bump and is not level.
    EXPECT_EQ(verts[i + 1].y, verts[i].y - 50.0f);
    EXPECT_EQ(verts[i].z, 0.0f);
  }
}

TEST(WaveGeneratorTest, TrianglesWindTheStripConsistently) {
  // With 0 and 2 on top and 1 and 3 below them, both triangles of a quad turn clockwise. Each
  // further pair of vertices adds six indices.
  EXPECT_EQ(WaveGenerator::BuildTriangles(4), (std::vector<int>{0, 2, 1, 2, 3, 1}));
  EXPECT_EQ(WaveGenerator::BuildTriangles(6), (std::vector<int>{0, 2, 1, 2, 3, 1, 2, 4, 3, 4, 5, 3}));
  EXPECT_EQ(WaveGenerator::BuildTriangles(200).size(), 3u * (200 - 2));
  // A single pair of vertices has no neighbour to form a quad with, so the result is empty.
  EXPECT_TRUE(WaveGenerator::BuildTriangles(2).empty());
}

TEST(WaveGeneratorTest, ForegroundStripStaysFourBelowTheRoadAndDivesAtItsEnds) {
  // The first origin brings in the start hill, the second has the finish at 300 inside its
  // segment, so the strip is held against both special shapes.
  for (const Vec2 center : {Vec2{0, 0}, Vec2{250, -26}}) {
    SCOPED_TRACE(testing::Message() << "origin x " << center.x);
    const auto road = Tops(WaveGenerator::BuildVertices(center, 200, kSlope, kScale, false, 300));
    const auto strip = Tops(WaveGenerator::BuildVertices(center, 200, kSlope, kScale, true, 300));
    // Road and strip are simplified separately and keep different samples, hence the small slack
    // on the distance of 4.
    for (const Vec2& s : strip) EXPECT_LE(s.y, EdgeAt(road, s.x) - 4 + 0.05f) << "x " << s.x;
    // At its left end the strip dives 40 units beyond the usual 4. The bound at the right end is
    // one unit looser.
    EXPECT_LE(strip.front().y, road.front().y - 44 + 1e-3f);
    EXPECT_LE(strip.back().y, road.back().y - 43);
  }
}

class CreateWaveTest : public ::testing::Test {
 protected:
  GameWorld world{17};  // a finish line far beyond the segments made here
  WaveGenerator& generator() { return *world.builder().waveGenerator; }
};

TEST_F(CreateWaveTest, RoadGetsAnEdgeColliderOfKPointsThatRaysSeeAtOnce) {
  // Above the level's own road, so that the probe below meets this segment first.
  const Vec2 center{400, 500};
  Wave w = generator().CreateWave(center, 150, kSlope, kScale, false);
  ASSERT_TRUE(w.go);
  EXPECT_EQ(w.go->name, "Wave Road");
  EXPECT_EQ(w.go->position().z, 0.0f);
  EXPECT_EQ(w.length, 150.0f);
  auto* edge = w.go->GetComponent<EdgeCollider>();
  ASSERT_NE(edge, nullptr);
  // The collider takes one point for each pair of vertices, the upper one. The lower edge of the
  // ribbon is not part of it.
  EXPECT_EQ(edge->pointCount() * 2, static_cast<int>(w.verts.size()));
  EXPECT_EQ(edge->points().front(), (Vec2{0, 0}));
  const Vec3 last = w.go->TransformPoint({edge->points().back().x, edge->points().back().y, 0});
  // Collider points are local while vertexL and vertexR are world positions, so the last point
  // goes through the object's transform before it is compared.
  EXPECT_EQ((Vec2{last.x, last.y}), w.vertexR);
  EXPECT_EQ(w.vertexL, center);

  auto* renderer = w.go->GetComponent<MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->sharedMaterial, generator().mat_roadGradient);
  EXPECT_EQ(renderer->mesh->vertices, w.verts);
  ASSERT_EQ(renderer->mesh->normals.size(), w.verts.size());
  // Normals alternate with the vertices: up on the top edge, down on the bottom one.
  EXPECT_EQ(renderer->mesh->normals[0], (Vec3{0, 1, 0}));
  EXPECT_EQ(renderer->mesh->normals[1], (Vec3{0, -1, 0}));

  // No step in between: the probe must find the new ground.
  const RaycastHit hit = Physics2D::Raycast(world.scene(), {center.x + 60, 1000}, {0, -1}, 100000);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, edge);
}

TEST_F(CreateWaveTest, ASegmentShorterThanAUnitIsBuiltOneUnitLong) {
  for (int length : {0, -5}) {
    const Wave w = generator().CreateWave({0, 0}, length, -0.1f, 10, false);
    // One unit at a step of 0.5 gives two samples and so four vertices, the fewest that form a
    // quad. Zero and negative lengths are both raised to 1.
    ASSERT_GE(w.verts.size(), 4u) << length;
    EXPECT_EQ(w.length, 1) << length;
    EXPECT_GT(w.vertexR.x, w.vertexL.x) << length;
  }
}

TEST_F(CreateWaveTest, ForegroundStripHasNoColliderAndSitsOneUnitNearer) {
  Wave w = generator().CreateWave({400, -50}, 150, kSlope, kScale, true);
  // Without a collider the strip cannot be met by ground probes, which would otherwise find it
  // below the road or in its gaps.
  EXPECT_EQ(w.go->GetComponent<EdgeCollider>(), nullptr);
  EXPECT_EQ(w.go->position().z, -1.0f);
  EXPECT_EQ(w.go->GetComponent<MeshRenderer>()->sharedMaterial, generator().mat_roadGradientForeground);
}

}  // namespace
}  // namespace sledrun
