// The build order, the gaps and cliffs between segments, the content of the first two levels, and the
// small placements that stand things on the road.
#include "level/level_builder.h"

#include <cassert>
#include <string>

#include "core/data.h"
#include "core/globals.h"
#include "core/layers.h"
#include "level/background.h"
#include "level/finish_trigger.h"
#include "level/launch_pad.h"
#include "level/tooltip_trigger.h"
#include "level/level.h"
#include "level/parallaxer.h"
#include "level/level_rules.h"
#include "level/wave_generator.h"
#include "platform/engine/polygon_collider.h"
#include "platform/engine/event_log.h"
#include "platform/engine/material.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene.h"
#include "platform/engine/text.h"
#include "level/launch_pad.h"
#include "util/random.h"

namespace sledrun {
namespace {

constexpr float kSlope = -0.1f;
constexpr float kRoughness = 10.0f;
constexpr float kProbeHeight = 1000.0f;
constexpr float kProbeLength = 100000.0f;
// A level's random length draw, from the first up to but not including the second.
constexpr int kLengthDrawMin = 800;
constexpr int kLengthDrawEnd = 900;
// Where a gap's shadow falls from the cliff on its far side, in that cliff's frame, and how far the
// foreground strip is stretched along the road.
constexpr Vec3 kCliffShadowOffset{0.35f, -0.8f, 1.0f};
constexpr float kForegroundStretch = 1.5f;
constexpr float kCliffZ = -0.5f;
// The backflip lesson (Globals::kBackflipLessonLevel): its palette, the kicker's place and size, and the
// trigger's place.
constexpr size_t kBackflipLessonDayTime = 1;
constexpr size_t kBackflipLessonPalette = 4;
constexpr Vec3 kKickerPosition{83.52f, -8.2531f, 0.0f};
constexpr Vec3 kKickerScale{4.0f, 3.0f, 1.0f};
constexpr Vec3 kBackflipTooltipPosition{87.0f, -4.17f, 0.0f};
// The jump lesson (Globals::kJumpLessonLevel): its palette, the big stone's place and size, and the trigger
// just before it, standing this far above the road.
constexpr size_t kJumpLessonDayTime = 0;
constexpr size_t kJumpLessonPalette = 1;
constexpr float kLessonStoneX = 92.0f;
constexpr float kLessonStoneScale = 10.0f;
constexpr float kJumpTooltipX = 80.0f;
constexpr float kJumpTooltipHeight = 0.5f;
// The launch pad stands this far along and above the road; the finish sits a little into it; the wall
// stands this far past the finish, sunk and tilted back.
constexpr float kLaunchPadX = 20.0f;
constexpr float kLaunchPadHeight = 1.0f;
constexpr float kLaunchPadZ = 0.5f;
constexpr float kFinishSink = 0.1f;
constexpr float kFinishZ = 0.5f;
constexpr float kWallPastFinish = 35.0f;
constexpr float kWallSink = 1.0f;
constexpr float kWallZ = 1.0f;
constexpr float kWallTilt = -12.0f;

// Switching a collider off and on makes it take up its template's material and placement afresh.
void Refresh(Collider* c) {
  if (!c) return;
  c->SetEnabled(false);
  c->SetEnabled(true);
}

}  // namespace

RaycastHit LevelBuilder::GroundProbe(float x, LayerMask mask) const {
  return Physics2D::Raycast(scene(), {x + raycastFix, kProbeHeight}, {0.0f, -1.0f}, kProbeLength, mask);
}

void LevelBuilder::GroundProbes(int first, int end, LayerMask mask, std::vector<RaycastHit>& out) {
  probeOrigins_.clear();
  for (int x = first; x < end; ++x) probeOrigins_.push_back({static_cast<float>(x) + raycastFix, kProbeHeight});
  Physics2D::RaycastAll(scene(), probeOrigins_, {0.0f, -1.0f}, kProbeLength, mask, out);
}

Level* LevelBuilder::BuildLevel(int N) {
  Globals& g = Globals::Of(scene());
  Data& data = *g.data;

  Object* levelObject = scene().Instantiate(data.pfb_Level, Vec3{0, 0, 0}, 0.0f);
  Level* level = levelObject->GetComponent<Level>();
  assert(level && "the level template carries a Level");
  g.currentLevel = level;
  g.playerDustTrailContainer = level->playerDustTrailContainer;
  levelObject->name = "Level_" + std::to_string(N);

  level->slope = g.roadSlope = kSlope;
  scene().random().Seed(static_cast<std::uint32_t>(N));

  const int l = scene().random().Range(kLengthDrawMin, kLengthDrawEnd);
  const LevelRules rules = LevelRules::For(N, l);
  const int n = rules.extraSegments;
  level->roadLength = level->roadLengthFull = static_cast<float>(rules.roadLength);
  level->finishPosX = rules.finishPosX;
  level->waves.assign(static_cast<size_t>(n + 1), Wave{});
  level->wavesForeground.assign(static_cast<size_t>(n + 1), Wave{});

  const int dayTime = N % Globals::kTimesOfDay;
  level->dayTime = dayTime;
  const Data::PaletteSet& daySet = data.paletteSet.at(static_cast<size_t>(dayTime));
  g.currentPalette = &daySet.palette.at(static_cast<size_t>(scene().random().Range(0, static_cast<int>(daySet.palette.size()))));
  level->drawnPalette = g.currentPalette;

  for (int i = 0; i <= n; ++i) {
    Vec2 origin{0.0f, 0.0f};
    if (i >= 1) {
      const Vec2 prevEnd = level->waves[static_cast<size_t>(i - 1)].vertexR;
      origin = {prevEnd.x + kSegmentGap, prevEnd.y};
      level->roadLengthFull += kSegmentGap;
    }
    origin.y -= kSegmentDrop;

    Wave& road = level->waves[static_cast<size_t>(i)];
    road = waveGenerator->CreateWave(origin, rules.segmentLength, kSlope, kRoughness, false);
    road.go->SetParent(levelObject);
    road.go->layer = Layers::kRoad;
    Wave& strip = level->wavesForeground[static_cast<size_t>(i)];
    strip = waveGenerator->CreateWave(origin, rules.segmentLength, kSlope, kRoughness, true);
    strip.go->SetParent(level->foregroundContainer.get());

    Object* left = CreateCliff(false, road.vertexL);
    left->name = "Cliff_L_" + std::to_string(i);
    left->SetParent(levelObject);
    Object* right = CreateCliff(true, road.vertexR);
    right->name = "Cliff_R_" + std::to_string(i);
    right->SetParent(levelObject);

    if (i < n) {
      Object* shadow = scene().Instantiate(data.pfb_CliffShadow);
      shadow->name = "CliffShadow_" + std::to_string(i);
      shadow->SetPosition(right->TransformPoint(kCliffShadowOffset));
      shadow->SetParent(levelObject);
    }
  }

  if (Object* fg = level->foregroundContainer.get()) {
    Vec3 s = fg->localScale();
    s.x *= kForegroundStretch;
    fg->SetLocalScale(s);
    fg->AddComponent<Parallaxer>()->type = Parallaxer::Type::RoadForeground;
  }

  CreateForegroundPineTrees(level->wavesForeground);
  CreateNearBackgroundPineTrees(level->nearBackgroundContainer.get());
  level->treeTrunks = CreateTreeTrunks(level->nearBackgroundContainer.get());

  Object* stones = level->stonesContainer.get();
  if (N == Globals::kBackflipLessonLevel) {
    // The backflip lesson: a kicker, and the trigger that explains what to do with it.
    g.currentPalette = &data.paletteSet.at(kBackflipLessonDayTime).palette.at(kBackflipLessonPalette);
    Object* ramp = scene().Instantiate(data.pfb_Ramp, stones);
    ramp->SetLocalPosition(kKickerPosition);
    ramp->SetLocalScale(kKickerScale);
    Object* trigger = scene().Instantiate(data.pfb_TooltipTrigger);
    tooltipTrigger = trigger->GetComponent<TooltipTrigger>();
    tooltipTrigger->tooltip = TooltipTrigger::TooltipType::Backflip;
    trigger->SetParent(stones);
    trigger->SetPosition(kBackflipTooltipPosition);
  } else if (N == Globals::kJumpLessonLevel) {
    // The jump lesson: one big stone, and the trigger just before it.
    g.currentPalette = &data.paletteSet.at(kJumpLessonDayTime).palette.at(kJumpLessonPalette);
    if (RaycastHit hit = GroundProbe(kLessonStoneX, Layers::kGroundMask)) {
      Object* stone = scene().Instantiate(data.pfb_Stones.at(0), stones);
      stone->SetUp(hit.normal);
      stone->SetLocalScale(stone->localScale() * kLessonStoneScale);
      stone->SetPosition({hit.point.x, hit.point.y, 0.0f});
    }
    if (RaycastHit hit = GroundProbe(kJumpTooltipX, Layers::kGroundMask)) {
      Object* trigger = scene().Instantiate(data.pfb_TooltipTrigger);
      tooltipTrigger = trigger->GetComponent<TooltipTrigger>();
      tooltipTrigger->tooltip = TooltipTrigger::TooltipType::Jump;
      trigger->SetParent(stones);
      trigger->SetPosition({hit.point.x, hit.point.y + kJumpTooltipHeight, 0.0f});
    }
  } else {
    BuildRoadContent(*level);
  }

  level->background->FillBackground();

  LaunchPad* pad = CreateLaunchPad();
  pad->gameObject().SetParent(levelObject);
  level->launchPad = pad;

  FinishTrigger* finish = CreateFinishTrigger(level->finishPosX);
  level->finishTrigger = finish;
  if (finish->main) finish->main->SetParent(levelObject);

  CreateWallCliff(level->finishPosX + kWallPastFinish)->SetParent(levelObject);

  if (EventLog* events = scene().services().events; events && events->enabled())
    events->Emit(EventLog::Line("level").Int("num", N).Num("finishPosX", level->finishPosX));
  return level;
}

Object* LevelBuilder::CreateCliff(bool isLeft, Vec2 pos) {
  const Data& data = *Globals::Of(scene()).data;
  assert(data.pfb_Cliffs.size() == 2);
  Object* cliff = scene().Instantiate(data.pfb_Cliffs[isLeft ? 0 : 1], Vec3{pos.x, pos.y, kCliffZ}, 0.0f);
  Refresh(cliff->GetComponent<PolygonCollider>());
  return cliff;
}

LaunchPad* LevelBuilder::CreateLaunchPad() {
  Object* pad = scene().Instantiate(Globals::Of(scene()).data->pfb_LaunchPad);
  if (RaycastHit hit = GroundProbe(kLaunchPadX, Layers::kGroundMask))
    pad->SetPosition({hit.point.x, hit.point.y + kLaunchPadHeight, kLaunchPadZ});
  return pad->GetComponent<LaunchPad>();
}

FinishTrigger* LevelBuilder::CreateFinishTrigger(float posX) {
  Object* finish = scene().Instantiate(Globals::Of(scene()).data->pfb_FinishTrigger);
  if (RaycastHit hit = GroundProbe(posX, Layers::kGroundMask)) {
    finish->SetPosition({hit.point.x, hit.point.y - kFinishSink, kFinishZ});
    finish->SetUp(hit.normal);
  }
  return finish->Child(0)->Child(0)->GetComponent<FinishTrigger>();
}

Object* LevelBuilder::CreateWallCliff(float posX) {
  Object* wall = scene().Instantiate(Globals::Of(scene()).data->pfb_WallCliff);
  if (RaycastHit hit = GroundProbe(posX, Layers::kGroundMask)) {
    wall->SetPosition({hit.point.x, hit.point.y - kWallSink, kWallZ});
    wall->SetLocalRotation(kWallTilt);
  }
  return wall;
}

}  // namespace sledrun
