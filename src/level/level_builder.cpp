// The build order, the gaps and cliffs between segments, the content of the first two levels, and the
// small placements that stand things on the road.
#include "level/level_builder.h"

#include <cassert>
#include <string>

#include "core/data.h"
#include "core/globals.h"
#include "core/layers.h"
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

  const int l = scene().random().Range(800, 900);
  const LevelRules rules = LevelRules::For(N, l);
  const int n = rules.extraSegments;
  level->roadLength = level->roadLengthFull = static_cast<float>(rules.roadLength);
  level->finishPosX = rules.finishPosX;
  level->waves.assign(static_cast<size_t>(n + 1), Wave{});
  level->wavesForeground.assign(static_cast<size_t>(n + 1), Wave{});

  const int dayTime = N % 4;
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
      shadow->SetPosition(right->TransformPoint({0.35f, -0.8f, 1.0f}));
      shadow->SetParent(levelObject);
    }
  }

  if (Object* fg = level->foregroundContainer.get()) {
    Vec3 s = fg->localScale();
    s.x *= 1.5f;
    fg->SetLocalScale(s);
    fg->AddComponent<Parallaxer>()->type = Parallaxer::Type::RoadForeground;
  }

  Object* stones = level->stonesContainer.get();
  if (N == 1) {
    // The backflip lesson: a kicker, and the trigger that explains what to do with it.
    g.currentPalette = &data.paletteSet.at(1).palette.at(4);
    Object* ramp = scene().Instantiate(data.pfb_Ramp, stones);
    ramp->SetLocalPosition({83.52f, -8.2531f, 0.0f});
    ramp->SetLocalScale({4.0f, 3.0f, 1.0f});
    Object* trigger = scene().Instantiate(data.pfb_TooltipTrigger);
    tooltipTrigger = trigger->GetComponent<TooltipTrigger>();
    tooltipTrigger->tooltip = TooltipTrigger::TooltipType::Backflip;
    trigger->SetParent(stones);
    trigger->SetPosition({87.0f, -4.17f, 0.0f});
  } else if (N == 0) {
    // The jump lesson: one big stone, and the trigger just before it.
    g.currentPalette = &data.paletteSet.at(0).palette.at(1);
    if (RaycastHit hit = GroundProbe(92.0f, Layers::kGroundMask)) {
      Object* stone = scene().Instantiate(data.pfb_Stones.at(0), stones);
      stone->SetUp(hit.normal);
      stone->SetLocalScale(stone->localScale() * 10.0f);
      stone->SetPosition({hit.point.x, hit.point.y, 0.0f});
    }
    if (RaycastHit hit = GroundProbe(80.0f, Layers::kGroundMask)) {
      Object* trigger = scene().Instantiate(data.pfb_TooltipTrigger);
      tooltipTrigger = trigger->GetComponent<TooltipTrigger>();
      tooltipTrigger->tooltip = TooltipTrigger::TooltipType::Jump;
      trigger->SetParent(stones);
      trigger->SetPosition({hit.point.x, hit.point.y + 0.5f, 0.0f});
    }
  }

  LaunchPad* pad = CreateLaunchPad();
  pad->gameObject().SetParent(levelObject);
  level->launchPad = pad;

  FinishTrigger* finish = CreateFinishTrigger(level->finishPosX);
  level->finishTrigger = finish;
  if (finish->main) finish->main->SetParent(levelObject);

  CreateWallCliff(level->finishPosX + 35.0f)->SetParent(levelObject);

  if (EventLog* events = scene().services().events; events && events->enabled())
    events->Emit(EventLog::Line("level").Int("num", N).Num("finishPosX", level->finishPosX));
  return level;
}

Object* LevelBuilder::CreateCliff(bool isLeft, Vec2 pos) {
  const Data& data = *Globals::Of(scene()).data;
  assert(data.pfb_Cliffs.size() == 2);
  Object* cliff = scene().Instantiate(data.pfb_Cliffs[isLeft ? 0 : 1], Vec3{pos.x, pos.y, -0.5f}, 0.0f);
  Refresh(cliff->GetComponent<PolygonCollider>());
  return cliff;
}

LaunchPad* LevelBuilder::CreateLaunchPad() {
  Object* pad = scene().Instantiate(Globals::Of(scene()).data->pfb_LaunchPad);
  if (RaycastHit hit = GroundProbe(20.0f, Layers::kGroundMask)) pad->SetPosition({hit.point.x, hit.point.y + 1.0f, 0.5f});
  return pad->GetComponent<LaunchPad>();
}

FinishTrigger* LevelBuilder::CreateFinishTrigger(float posX) {
  Object* finish = scene().Instantiate(Globals::Of(scene()).data->pfb_FinishTrigger);
  if (RaycastHit hit = GroundProbe(posX, Layers::kGroundMask)) {
    finish->SetPosition({hit.point.x, hit.point.y - 0.1f, 0.5f});
    finish->SetUp(hit.normal);
  }
  return finish->Child(0)->Child(0)->GetComponent<FinishTrigger>();
}

Object* LevelBuilder::CreateWallCliff(float posX) {
  Object* wall = scene().Instantiate(Globals::Of(scene()).data->pfb_WallCliff);
  if (RaycastHit hit = GroundProbe(posX, Layers::kGroundMask)) {
    wall->SetPosition({hit.point.x, hit.point.y - 1.0f, 1.0f});
    wall->SetLocalRotation(-12.0f);
  }
  return wall;
}

}  // namespace sledrun
