// Only what lies inside the rectangle goes into the view: a thing is filtered by its position, and the
// road is probed from the rectangle's top edge no deeper than its bottom edge.
#include "autoplay/screen_view_builder.h"

#include <algorithm>
#include <cmath>

#include "core/globals.h"
#include "core/layers.h"
#include "core/placement.h"
#include "level/level.h"
#include "platform/engine/camera.h"
#include "platform/engine/collider.h"
#include "platform/engine/interface_query.h"
#include "platform/engine/physics2d.h"
#include "platform/engine/polygon_collider.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/scene.h"
#include "platform/rendering.h"
#include "player/fuel_indicator.h"
#include "player/player.h"
#include "player/ragdoll.h"

namespace sledrun {
namespace {

// The controls a player taps between rides.
constexpr const char* kControls[] = {"btn_TapToStart", "btn_RewardedSecondChance", "btn_TapToContinue",
                                     "btn_CloseTooltip", "btn_TapToStartOver"};

ScreenView::ThingKind KindOf(Level::ObstacleKind k) {
  switch (k) {
    case Level::ObstacleKind::Stone: return ScreenView::ThingKind::Stone;
    case Level::ObstacleKind::Branch: return ScreenView::ThingKind::Branch;
    case Level::ObstacleKind::Stump: return ScreenView::ThingKind::Stump;
    case Level::ObstacleKind::Hedgehog: return ScreenView::ThingKind::Hedgehog;
  }
  return ScreenView::ThingKind::Stone;
}

void Add(ScreenView& view, ScreenView::ThingKind kind, const Object* o) {
  if (!o || !o->activeInHierarchy()) return;
  const Vec3 p = o->position();
  if (!view.Shows({p.x, p.y})) return;
  ScreenView::Thing t{kind, {p.x, p.y}};
  // An obstacle's size is its drawn outline, which is its collider's.
  if (const auto* outline = o->GetComponent<PolygonCollider>())
    for (const Vec2 local : outline->path()) {
      const Vec3 w = o->TransformPoint({local.x, local.y, 0});
      t.height = std::max(t.height, w.y - p.y);
      t.halfWidth = std::max(t.halfWidth, std::fabs(w.x - p.x));
    }
  view.things.push_back(t);
}

void Rider(Scene& scene, ScreenView& view) {
  const Player* player = Globals::Of(scene).player.get();
  const Rigidbody* body = player ? player->rb.get() : nullptr;
  const Object* figure = player ? player->character.get() : nullptr;
  if (!body || !figure || !figure->activeInHierarchy()) return;
  const Vec2 p = body->position();
  if (!view.Shows(p)) return;
  ScreenView::Rider& r = view.rider;
  r.present = true;
  r.position = p;
  r.velocity = body->velocity();
  r.angle = body->rotation();
  r.plane = player->isPlane;
  if (const FuelIndicator* gauge = player->fuelIndicator.get(); gauge && r.plane)
    r.fuel = player->cor_SleighConverter.Running() ? 1 : gauge->FuelLeft(view.time);
}

}  // namespace

void ScreenViewBuilder::Road(Scene& scene) {
  ScreenView& view = view_;
  const float width = view.viewMax.x - view.viewMin.x;
  const int n = static_cast<int>(std::floor(width / kRoadSampleSpacing)) + 1;
  origins_.clear();
  for (int i = 0; i < n; ++i) origins_.push_back({view.viewMin.x + static_cast<float>(i) * kRoadSampleSpacing, view.viewMax.y});
  const float depth = view.viewMax.y - view.viewMin.y;
  // The view widens a probe at a time as the camera zooms out: room for the hits grows as the
  // origins' does, not one probe at a time.
  hits_.reserve(origins_.capacity());
  Physics2D::RaycastAll(scene, origins_, {0, -1}, depth, Layers::kGroundMask, hits_);
  for (size_t i = 0; i < hits_.size(); ++i) {
    ScreenView::RoadSample s;
    s.x = origins_[i].x;
    if (const RaycastHit& h = hits_[i]) {
      s.y = h.point.y;
      s.cliff = h.collider->gameObject().tag == Tags::kCliff;
      s.road = !s.cliff;
    }
    view.road.push_back(s);
  }
}

const ScreenView& ScreenViewBuilder::OfRectangle(Scene& scene, Vec2 min, Vec2 max) {
  ScreenView& view = view_;
  view.road.clear();
  view.things.clear();
  view.controls.clear();
  view.rider = {};
  view.screenPixels = {};
  view.viewMin = min;
  view.viewMax = max;
  view.time = static_cast<float>(scene.time().time);
  view.paused = scene.time().timeScale == 0;
  if (const Renderer* r = scene.services().renderer) view.screenPixels = r->ScreenSize();
  const Globals& g = Globals::Of(scene);
  if (const Level* level = g.currentLevel.get()) {
    Road(scene);
    // What stands in the way is what is on the obstacles' layer, listed in the record or not (the jump
    // lesson's stone is not); the record only names its kind.
    if (const Object* stones = level->stonesContainer.get())
      for (const Object* child : stones->children()) {
        if (child->layer != Layers::kObstacle) continue;
        ScreenView::ThingKind kind = ScreenView::ThingKind::Stone;
        for (const Level::Obstacle& o : level->obstacles)
          if (o.object.get() == child) kind = KindOf(o.kind);
        Add(view, kind, child);
      }
    for (const Ref<Object>& coin : level->coinsArray) Add(view, ScreenView::ThingKind::Coin, coin.get());
    if (const Object* sky = level->cloudsContainer.get())
      for (const Object* child : sky->children())
        if (child->GetComponent<FlightHeight>()) Add(view, ScreenView::ThingKind::Bird, child);
    Add(view, ScreenView::ThingKind::PlanePickup, level->bonusAircraft.get());
  }
  Rider(scene, view);
  for (const char* name : kControls) {
    Vec2 at;
    if (TapCentreOf(scene, name, at)) view.controls.push_back({name, at});
  }
  return view;
}

const ScreenView& ScreenViewBuilder::OfScreen(Scene& scene) {
  const Camera* camera = Camera::Main(scene);
  if (!camera) return OfRectangle(scene, {}, {});
  const Vec3 c = camera->gameObject().position();
  const Vec2 half = camera->HalfExtents();
  return OfRectangle(scene, {c.x - half.x, c.y - half.y}, {c.x + half.x, c.y + half.y});
}

ScreenView ViewOfRectangle(Scene& scene, Vec2 min, Vec2 max) { return ScreenViewBuilder().OfRectangle(scene, min, max); }

ScreenView ViewOfScreen(Scene& scene) { return ScreenViewBuilder().OfScreen(scene); }

}  // namespace sledrun
