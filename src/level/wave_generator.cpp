// The road profile: a straight descent roughened by ridged noise, with the start hill, the blend down
// from it, and the flat run-in and braking rise of the finish laid over it by world x.
#include "level/wave_generator.h"

#include <algorithm>
#include <cmath>

#include "core/globals.h"
#include "level/level.h"
#include "platform/engine/edge_collider.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/scene.h"
#include "util/perlin.h"
#include "util/sys.h"

namespace sledrun {
namespace {

constexpr float kStep = 0.5f;          // sampling distance along the segment
constexpr float kMinBendDegrees = 0.5f;  // samples bending the edge less than this are dropped
constexpr float kHillHeight = 20.0f;
constexpr float kHillEnd = 15.0f;      // world x where the start hill's bumps have faded out
constexpr float kBlendEnd = 60.0f;     // the blend down from the hill is tested up to here
constexpr float kBlendLength = 40.0f;  // so the descent is complete at x = 55
// The start hill's bumps: this high, at this many times the road's noise frequency.
constexpr float kHillBumps = 4.0f;
constexpr float kHillBumpFrequency = 7.0f;
// The road's noise is read at this share of world x.
constexpr float kRoadNoiseFrequency = 0.7f;
// The ridged noise: the lowest of three Perlin lines at these frequencies.
constexpr float kRidgeFine = 0.03f;
constexpr float kRidgeCoarse = 0.02f;
// The finish: the road blends to the flat over the stretch from this far to this far before the line,
// stays flat to this far past it, then rises this much over this length to brake the rider.
constexpr float kRunInStart = 40.0f;
constexpr float kRunInEnd = 20.0f;
constexpr float kRunInLength = kRunInStart - kRunInEnd;
constexpr float kFlatPastLine = 10.0f;
constexpr float kBrakingRise = 10.0f;
constexpr float kBrakingLength = 50.0f;
// The foreground strip: this far below its own roughness, this much further below the road or that,
// lower again by this in all, and diving this deep over this share of its length at each end.
constexpr float kStripBelowRough = 2.0f;
constexpr float kStripBelow = 3.0f;
constexpr float kStripDrop = 1.0f;
constexpr float kStripDive = 40.0f;
constexpr float kStripEdgeShare = 0.2f;
// The strip sits this much nearer the viewer than the road.
constexpr float kStripNearer = 1.0f;

float Ridge(float u) { return WaveGenerator::RidgedNoise1D(u, u); }

float BendDegrees(Vec2 u, Vec2 v) {
  const float lengths = u.Length() * v.Length();
  if (lengths < 1e-15f) return 0.0f;
  const float c = std::clamp(Dot(u, v) / lengths, -1.0f, 1.0f);
  return std::acos(c) * Sys::kRad2Deg;
}

}  // namespace

float WaveGenerator::RidgedNoise1D(float x1, float x2) {
  return std::min(
      {Perlin(kRidgeFine * x1, 0.0f), Perlin(0.0f, kRidgeCoarse * x2), Perlin(kRidgeCoarse * x1, kRidgeFine * x2)});
}

std::vector<Vec3> WaveGenerator::BuildVertices(Vec2 center, int length, float slope, float scale, bool isForeground,
                                               float finishPosX) {
  const float L = static_cast<float>(length);
  const float edge = kStripEdgeShare * L;
  const float edgeStart = L - kStripEdgeShare * L;
  const float last = L - 0.5f;
  // The finish height in local y: the run-in is flat at this height in every segment it reaches.
  const float F = (finishPosX - kRunInEnd) * slope - center.y;
  const float runInStart = finishPosX - kRunInStart;
  const float runInEnd = finishPosX - kRunInEnd;

  std::vector<Vec3> verts;
  verts.reserve(static_cast<size_t>(std::max(0, length)) * 4);
  float base = 0.0f;
  for (float x = 0.0f; x < L; x += kStep) {
    const float wx = center.x + x;
    const float wxAhead = center.x + (x + kStep);
    const float noise = scale * Ridge(kRoadNoiseFrequency * wx);
    const float noiseAhead = scale * Ridge(kRoadNoiseFrequency * wxAhead);
    // Kept for the whole segment, so a segment beyond the hill begins exactly at its origin.
    if (x == 0.0f) base = noise;

    // Every test is made on wx; the look-ahead height follows the branch its sample took.
    float h, hAhead;
    if (wx > kHillEnd) {
      h = slope * x + (noise - base);
      hAhead = slope * (x + kStep) + (noiseAhead - base);
    } else {
      const float bumps = kHillBumps * Ridge(kHillBumpFrequency * wx);
      const float bumpsAhead = kHillBumps * Ridge(kHillBumpFrequency * wxAhead);
      h = Sys::Lerp(kHillHeight + bumps, kHillHeight, wx / kHillEnd);
      hAhead = Sys::Lerp(kHillHeight + bumpsAhead, kHillHeight, wxAhead / kHillEnd);
    }
    if (wx > kHillEnd && wx < kBlendEnd) {
      h = Sys::SmoothLerp(kHillHeight, h, (wx - kHillEnd) / kBlendLength);
      hAhead = Sys::SmoothLerp(kHillHeight, hAhead, (wxAhead - kHillEnd) / kBlendLength);
    }
    if (wx > runInStart && wx <= runInEnd) {
      h = Sys::Lerp(h, F, (wx - runInStart) / kRunInLength);
      hAhead = Sys::Lerp(hAhead, F, (wxAhead - runInStart) / kRunInLength);
    } else if (wx > runInEnd) {
      h = Sys::SmoothLerpIN(F, F + kBrakingRise, (wx - (finishPosX + kFlatPastLine)) / kBrakingLength);
      hAhead = Sys::SmoothLerpIN(F, F + kBrakingRise, (wxAhead - (finishPosX + kFlatPastLine)) / kBrakingLength);
    }
    if (isForeground) {
      // Never above the road, rough in its own way, and diving at both ends so its cut never shows.
      const float rough = slope * x + scale * Perlin(kRidgeCoarse * wx, kRidgeFine * wx) - kStripBelowRough;
      float g = std::min(h, rough) - kStripBelow;
      if (x < edge) g = Sys::SmoothLerpOUT(g - kStripDive, g, x / edge);
      if (x > edgeStart) g = Sys::SmoothLerpIN(g, g - kStripDive, (x - edgeStart) / edge);
      h = g - kStripDrop;
    }
    if (x > 1.0f && x < last) {
      const Vec3& kept = verts[verts.size() - 2];
      const Vec2 here{x, h};
      if (BendDegrees(Vec2{kept.x, kept.y} - here, here - Vec2{x + kStep, hAhead}) < kMinBendDegrees) continue;
    }
    verts.push_back({x, h, 0.0f});
    verts.push_back({x, h - kDepth, 0.0f});
  }
  return verts;
}

std::vector<int> WaveGenerator::BuildTriangles(size_t vertexCount) {
  std::vector<int> tris;
  if (vertexCount < 4) return tris;
  tris.reserve(3 * (vertexCount - 2));
  for (int j = 0; j + 2 < static_cast<int>(vertexCount); ++j) {
    if (j % 2 == 0) {
      tris.insert(tris.end(), {j, j + 2, j + 1});
    } else {
      tris.insert(tris.end(), {j + 1, j + 2, j});
    }
  }
  return tris;
}

Wave WaveGenerator::CreateWave(Vec2 center, int length, float slope, float scale, bool isForeground) {
  // A segment is at least a unit long, so it always has a first and a last vertex to join cliffs to.
  length = std::max(length, 1);
  const float finishPosX = Globals::Of(scene()).currentLevel->finishPosX;  // the builder sets it first

  Object* go = scene().CreateObject("Wave Road");
  go->SetPosition({center.x, center.y, 0.0f});
  auto* renderer = go->AddComponent<MeshRenderer>();
  renderer->sharedMaterial = isForeground ? mat_roadGradientForeground : mat_roadGradient;
  if (isForeground) go->SetPosition(go->position() + Vec3{0.0f, 0.0f, -kStripNearer});

  Wave wave;
  wave.go = go;
  wave.length = static_cast<float>(length);
  wave.verts = BuildVertices(center, length, slope, scale, isForeground, finishPosX);
  const Vec3 first = go->TransformPoint(wave.verts.front());
  const Vec3 lastTop = go->TransformPoint(wave.verts[wave.verts.size() - 2]);
  wave.vertexL = {first.x, first.y};
  wave.vertexR = {lastTop.x, lastTop.y};

  auto mesh = std::make_shared<Mesh>();
  mesh->vertices = wave.verts;
  mesh->triangles = BuildTriangles(wave.verts.size());
  mesh->normals.resize(wave.verts.size());
  for (size_t i = 0; i < mesh->normals.size(); ++i) mesh->normals[i] = i % 2 == 0 ? Vec3{0, 1, 0} : Vec3{0, -1, 0};
  renderer->mesh = std::move(mesh);

  if (!isForeground) {
    std::vector<Vec2> points;
    points.reserve(wave.verts.size() / 2);
    for (size_t i = 0; i < wave.verts.size(); i += 2) points.push_back({wave.verts[i].x, wave.verts[i].y});
    auto* edge = go->AddComponent<EdgeCollider>();
    edge->sharedMaterial = physMat;
    edge->SetEnabled(false);
    edge->SetEnabled(true);
    edge->SetPoints(std::move(points));
  }
  return wave;
}

}  // namespace sledrun
