// The background rows: how they are filled for a level, grown during a run and carried with the camera.
#include "level/background.h"

#include "core/data.h"
#include "core/globals.h"
#include "core/state.h"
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

void Background::LateUpdate() {
  const Camera* camera = Camera::Main(scene());
  if (!camera) return;
  const Vec3 c = camera->gameObject().position();
  Object& o = gameObject();
  o.SetPosition({c.x, c.y, o.position().z});
  const float k = 1 + (camera->orthographicSize / kStandardHalfHeight - 1) * kZoomFollow;
  o.SetLocalScale({k, k, 1});
}

}  // namespace sledrun
