// The bar's fill from the rider's x, clamped at both ends.
#include "ui/level_progress_bar.h"

#include "core/globals.h"
#include "platform/engine/material.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"
#include "util/sys.h"

namespace sledrun {
namespace {

float RiderX(const Scene& scene) {
  const Object* rider = Globals::Of(scene).player.object();
  return rider ? rider->position().x : 0;
}

}  // namespace

void LevelProgressBar::Init() { startPosX = RiderX(scene()); }

float LevelProgressBar::Progress(float x) const { return Sys::Clamp01((x - startPosX) / (finishPosX - startPosX)); }

void LevelProgressBar::Update() {
  // Between rider and rebuild there is none for a frame; the bar keeps its fill.
  if (!Globals::Of(scene()).player) return;
  mat->SetFloat("_Fade", Progress(RiderX(scene())));
}

}  // namespace sledrun
