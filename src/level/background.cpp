// The background rows: how they are filled for a level, grown during a run and carried with the camera.
#include "level/background.h"

#include <algorithm>

#include "core/data.h"
#include "core/globals.h"
#include "core/state.h"
#include "level/level.h"
#include "level/parallaxer.h"
#include "platform/engine/camera.h"
#include "platform/engine/drawable.h"
#include "platform/engine/material.h"
#include "platform/engine/scene.h"
#include "util/check.h"
#include "util/extension_method.h"
#include "util/sys.h"

namespace sledrun {
namespace {

// A row is full once its newest element starts beyond this x; during a run it grows while its newest
// element stands short of it.
constexpr float kRowReach = 20.0f;
// The fill's heights over each row's depth range (deeper is higher) and the hills' scales (deeper is
// smaller); the first element's x spread; the gap to the next.
constexpr float kMountainYNear = -5.0f, kMountainYFar = -3.5f;
constexpr float kFarHillYNear = -5.0f, kFarHillYFar = -2.8f;
constexpr float kNearHillYNear = -6.0f, kNearHillYFar = -4.0f;
constexpr float kHillScaleNear = 1.0f, kHillScaleFar = 0.5f;
constexpr float kMountainScaleMin = 1.1f, kMountainScaleMax = 1.3f;
constexpr float kMountainFirstXMin = -3.0f, kMountainFirstXMax = 3.0f;
constexpr float kHillFirstXMin = -15.0f, kHillFirstXMax = -4.0f;
constexpr float kMountainGapMin = 10.0f, kMountainGapMax = 15.0f;
constexpr float kNearHillGapMin = 10.0f, kNearHillGapMax = 15.0f;
constexpr float kFarHillGapMin = 10.0f, kFarHillGapMax = 25.0f;
// The run's additions use fixed depth scales rather than each row's range: hills added during play come
// out smaller and higher than the fill's.
constexpr float kGrowDepthScale = 60.0f;
constexpr float kGrowMountainDepthBase = 60.0f, kGrowMountainDepthScale = 80.0f;
constexpr float kGrowNearHillYFar = -4.0f, kGrowNearHillYNear = -5.0f;
// The scenery follows the camera's zoom at this share of its rate, around the standard half-height.
constexpr float kZoomFollow = 0.4f;
constexpr float kStandardHalfHeight = 5.0f;
// The road hides everything behind it, and the software renderer pays for every pixel it fills anyway, so
// sky, rows and trunks are cut a little under the road's top. The line is kept this far under it (world
// units) so that no pixel of the cut shows at the road's edge; the view is widened by this share and margin
// so that a camera moving on before the frame is drawn still finds the line under the road.
constexpr float kBelowRoadMargin = 0.08f;
constexpr float kBelowRoadWiden = 1.05f, kBelowRoadReach = 1.0f;
// Road segments that meet closer than this are one surface.
constexpr float kRoadSeam = 0.01f;
// No sane template needs more elements than this to fill a row; more means its art has no width.
constexpr int kMaxFillElements = 200;

}  // namespace

float Background::LastX(Row row) const { return lastElementinLayer[row]->gameObject().localPosition().x; }

bool Background::StartsBeyondReach(Row row) const {
  const Drawable* r = lastElementinLayer[row]->gameObject().GetComponentInChildren<Drawable>(true);
  SLEDRUN_CHECK(r, "a background row's template carries a renderer");
  return r->bounds().min().x > kRowReach;
}

Parallaxer* Background::AddElement(Row row, Vec3 at, float scale) {
  const Data& data = *Globals::Of(scene()).data;
  Random& random = scene().random();
  const auto& templates = row == kMountains ? data.pfb_Mountains : data.pfb_Hills;
  Object* o = scene().Instantiate(ExtensionMethod::GetRandom(random, templates), Vec3{}, 0.0f);
  Parallaxer* p = o->GetComponent<Parallaxer>();
  SLEDRUN_CHECK(p, "a background row's template carries a Parallaxer");
  lastElementinLayer[row] = p;
  rows_[row].emplace_back(p);
  o->SetParent(&gameObject(), false);
  o->SetLocalPosition(at);
  if (row == kMountains) scale = random.Range(kMountainScaleMin, kMountainScaleMax);
  o->SetLocalScale({scale * static_cast<float>(Sys::RandomSign(random)), scale, 1});
  return p;
}

void Background::FillMountain() {
  Random& random = scene().random();
  const Range& zr = Mountain_zRange;
  const float z = zr.GetRandom(random);
  const float y = Sys::Map(z, zr.min, zr.max, kMountainYNear, kMountainYFar);
  float x = random.Range(kMountainFirstXMin, kMountainFirstXMax);
  if (HasLast(kMountains)) x = LastX(kMountains) + random.Range(kMountainGapMin, kMountainGapMax);
  AddElement(kMountains, {x, y, z}, 0);
}

void Background::FillFarHill() {
  Random& random = scene().random();
  const Range& zr = hillFar_zRange;
  const float z = zr.GetRandom(random);
  const float y = Sys::Map(z, zr.min, zr.max, kFarHillYNear, kFarHillYFar);
  const float s = Sys::Map(z, zr.min, zr.max, kHillScaleNear, kHillScaleFar);
  float x = random.Range(kHillFirstXMin, kHillFirstXMax);
  if (HasLast(kFarHills)) x = LastX(kFarHills) + s * random.Range(kFarHillGapMin, kFarHillGapMax);
  AddElement(kFarHills, {x, y, z}, s);
}

void Background::FillNearHill() {
  Random& random = scene().random();
  const Range& zr = hillNear_zRange;
  const float z = zr.GetRandom(random);
  const float y = Sys::Map(z, zr.min, zr.max, kNearHillYNear, kNearHillYFar);
  const float s = Sys::Map(z, zr.min, zr.max, kHillScaleNear, kHillScaleFar);
  float x = random.Range(kHillFirstXMin, kHillFirstXMax);
  if (HasLast(kNearHills)) x = LastX(kNearHills) + random.Range(kNearHillGapMin, kNearHillGapMax);
  AddElement(kNearHills, {x, y, z}, s);
}

void Background::FillBackground() {
  lastElementinLayer = {};
  rows_ = {};
  struct Pass {
    Row row;
    void (Background::*add)();
  };
  for (const Pass pass : {Pass{kMountains, &Background::FillMountain}, Pass{kFarHills, &Background::FillFarHill},
                          Pass{kNearHills, &Background::FillNearHill}}) {
    int added = 0;
    do {
      (this->*pass.add)();
      SLEDRUN_CHECK(++added < kMaxFillElements, "a background row's art has width");
    } while (!StartsBeyondReach(pass.row));
  }
}

void Background::Clear() {
  for (Object* child : gameObject().children()) scene().Destroy(child);
  lastElementinLayer = {};
  rows_ = {};
}

void Background::SetColor(Rgba c) {
  if (mat_BackgroundGradient) mat_BackgroundGradient->SetColor(c);
  if (mat_HillsGradient) mat_HillsGradient->SetColor(c);
}

void Background::Update() {
  if (Globals::Of(scene()).gameState != State::game || gameObject().ChildCount() == 0) return;
  Random& random = scene().random();
  if (HasLast(kMountains) && LastX(kMountains) < kRowReach) {
    const float z = Mountain_zRange.GetRandom(random);
    const float y = Sys::Lerp(kMountainYNear, kMountainYFar, (z - kGrowMountainDepthBase) / kGrowMountainDepthScale);
    const float x = LastX(kMountains) + random.Range(kMountainGapMin, kMountainGapMax);
    AddElement(kMountains, {x, y, z}, 0);
  }
  if (HasLast(kFarHills) && LastX(kFarHills) < kRowReach) {
    const float z = hillFar_zRange.GetRandom(random);
    const float y = Sys::Lerp(kFarHillYNear, kFarHillYFar, z / kGrowDepthScale);
    const float s = Sys::Lerp(kHillScaleNear, kHillScaleFar, z / kGrowDepthScale);
    const float x = LastX(kFarHills) + s * random.Range(kFarHillGapMin, kFarHillGapMax);
    AddElement(kFarHills, {x, y, z}, s);
  }
  if (HasLast(kNearHills) && LastX(kNearHills) < kRowReach) {
    const float z = hillNear_zRange.GetRandom(random);
    const float y = Sys::Lerp(kGrowNearHillYNear, kGrowNearHillYFar, z / kGrowDepthScale);
    const float s = Sys::Lerp(kHillScaleNear, kHillScaleFar, z / kGrowDepthScale);
    const float x = LastX(kNearHills) + random.Range(kNearHillGapMin, kNearHillGapMax);
    AddElement(kNearHills, {x, y, z}, s);
  }
}

std::optional<Vec4> Background::BelowRoad(const std::vector<Wave>& waves, float x0, float x1, float viewBottom) {
  std::vector<Vec2> top;
  return BelowRoad(waves, x0, x1, viewBottom, top);
}

std::optional<Vec4> Background::BelowRoad(const std::vector<Wave>& waves, float x0, float x1, float viewBottom,
                                          std::vector<Vec2>& top) {
  // The road's top across the range as (x, y) points, left to right; its top is straight between them.
  top.clear();
  if (!(x1 > x0)) return std::nullopt;
  float coveredTo = x0;
  bool started = false;
  for (const Wave& w : waves) {
    if (w.verts.size() < 4 || w.vertexR.x < x0) continue;
    if (w.vertexL.x > x1) break;
    if (w.vertexL.x > coveredTo + kRoadSeam || (!started && w.vertexL.x > x0)) return std::nullopt;
    started = true;
    const Vec2 offset = w.vertexL - Vec2{w.verts[0].x, w.verts[0].y};
    for (size_t i = 0; i + 1 < w.verts.size(); i += 2) {
      const Vec2 t = Vec2{w.verts[i].x, w.verts[i].y} + offset;
      const float bottom = w.verts[i + 1].y + offset.y;
      const bool inRange = t.x >= x0 && t.x <= x1;
      if (inRange && bottom > viewBottom) return std::nullopt;
      if (i + 2 < w.verts.size()) {
        // The points where the top crosses the range's ends, so that the line is under it there too.
        const Vec2 n = Vec2{w.verts[i + 2].x, w.verts[i + 2].y} + offset;
        for (float edge : {x0, x1})
          if (t.x < edge && n.x > edge) top.push_back({edge, t.y + (n.y - t.y) * (edge - t.x) / (n.x - t.x)});
      }
      if (inRange) top.push_back({t.x, t.y});
    }
    coveredTo = std::max(coveredTo, w.vertexR.x);
  }
  if (!started || coveredTo < x1 || top.empty()) return std::nullopt;
  std::sort(top.begin(), top.end(), [](const Vec2& a, const Vec2& b) { return a.x < b.x; });
  // Through the ends' heights, then lowered until every point of the top is on or above it.
  const float slope = (top.back().y - top.front().y) / std::max(1e-6f, top.back().x - top.front().x);
  float d = top.front().y - slope * top.front().x;
  for (const Vec2& p : top) d = std::min(d, p.y - slope * p.x);
  d -= kBelowRoadMargin;
  return Vec4{slope, -1, 0, d};
}

void Background::LateUpdate() {
  const Camera* camera = Camera::Main(scene());
  if (!camera) return;
  const Vec3 c = camera->gameObject().position();
  Object& o = gameObject();
  o.SetPosition({c.x, c.y, o.position().z});
  const float k = 1 + (camera->orthographicSize / kStandardHalfHeight - 1) * kZoomFollow;
  o.SetLocalScale({k, k, 1});

  std::optional<Vec4> plane;
  if (!level_ && o.parent()) level_ = o.parent()->GetComponent<Level>();
  if (const Level* level = level_.get()) {
    const Vec2 half = camera->HalfExtents();
    const float reach = half.x * kBelowRoadWiden + kBelowRoadReach;
    plane = BelowRoad(level->waves, c.x - reach, c.x + reach, c.y - half.y, roadTop_);
  }
  for (Material* m : {mat_BackgroundGradient.get(), mat_HillsGradient.get(), mat_TreeTrunk.get()})
    if (m) m->SetVector("_Plane", plane.value_or(Vec4{}));
}

}  // namespace sledrun
