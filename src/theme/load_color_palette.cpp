// Pushing one palette into the shared materials every coloured object of the level draws with, so the
// whole scene changes at once without touching the objects.
#include "theme/load_color_palette.h"

#include <cmath>

#include "platform/engine/material.h"
#include "theme/sun_flare.h"
#include "util/sys.h"

namespace sledrun::Theme {
namespace {

using MaterialPtr = std::shared_ptr<Material>;

// In front of the sky backdrop and behind every row of the background, in the camera's frame.
constexpr float kSunDepth = 99.0f;

void SetColor(const MaterialPtr& m, const char* name, Rgba c) {
  if (m) m->SetColor(name, c);
}

}  // namespace

// The complementary hue of the mid sky, so birds stand out against it; a dark sky gets brighter birds.
Rgba BirdColor(Rgba gradientTop, Rgba gradientBottom) {
  const Rgba m{Sys::Lerp(gradientTop.r, gradientBottom.r, 0.5f), Sys::Lerp(gradientTop.g, gradientBottom.g, 0.5f),
               Sys::Lerp(gradientTop.b, gradientBottom.b, 0.5f), Sys::Lerp(gradientTop.a, gradientBottom.a, 0.5f)};
  float h = 0, s = 0, v = 0;
  Sys::RGBToHSV(m, h, s, v);
  if (v < 0.3f) v += 0.5f;
  const float hue = h + 0.5f - std::floor(h + 0.5f);
  Rgba c = Sys::HSVToRGB(hue, s, v);
  c.r = Sys::Clamp01(c.r);
  c.g = Sys::Clamp01(c.g);
  c.b = Sys::Clamp01(c.b);
  c.a = 1.0f;
  return c;
}

void LoadColorPalette(const Data::ColorizedMaterials& cm, const Data::Palette& palette) {
  SetColor(cm.mat_BackgroundGradient, "_Color", palette.gradientTop);
  SetColor(cm.mat_BackgroundGradient, "_Color2", palette.gradientBottom);
  SetColor(cm.mat_HillGradient, "_Color", palette.gradientTop);
  SetColor(cm.mat_HillGradient, "_Color2", palette.gradientBottom);
  SetColor(cm.mat_Title, "_Color", palette.gradientTop);
  SetColor(cm.mat_Title, "_Color2", palette.gradientBottom);
  SetColor(cm.mat_PineTree, "_Color", palette.gradientTop);
  SetColor(cm.mat_PineTree, "_Color2", palette.gradientBottom);
  SetColor(cm.mat_TreeTrunk, "_ColorGrad1", palette.gradientTop);
  SetColor(cm.mat_TreeTrunk, "_ColorGrad2", palette.gradientBottom);
  SetColor(cm.mat_RoadGradient, "_ColorGrad1", palette.road);
  SetColor(cm.mat_DustTrailParticle, "_Color", palette.road);
  SetColor(cm.mat_RoadGradientForeground, "_ColorGrad1", palette.roadForeground);
  SetColor(cm.mat_Obstacle_Stone, "_SnowColor", palette.road);
  SetColor(cm.mat_Obstacle_Branch, "_SnowColor", palette.road);
  SetColor(cm.mat_Obstacle_Stump, "_SnowColor", palette.road);
  SetColor(cm.mat_Snow, "_Color", palette.gradientTop);
  SetColor(cm.mat_Snow, "_Color2", palette.gradientBottom);
  SetColor(cm.mat_Snow, "_AmbientColor", palette.road);
  SetColor(cm.mat_SnowForeground, "_AmbientColor", palette.roadForeground);
  SetColor(cm.mat_Obstacle_Bird, "_ColorGrad", BirdColor(palette.gradientTop, palette.gradientBottom));
  SetColor(cm.mat_Cliff, "_SnowColor", palette.road);
  SetColor(cm.mat_SunFlare, "_Color", palette.sunFlareColor);
  if (cm.mat_SunFlare) cm.mat_SunFlare->SetFloat("_Brightness", palette.maxSunBrightness);

  for (const MaterialPtr* m : {&cm.mat_PineTree, &cm.mat_LaunchPad, &cm.mat_FinishFence, &cm.mat_TreeTrunk, &cm.mat_Cliff,
                               &cm.mat_Obstacle_Stone, &cm.mat_Obstacle_Branch, &cm.mat_Obstacle_Stump,
                               &cm.mat_Obstacle_Bird, &cm.mat_Obstacle_Hedgehog, &cm.mat_Obstacle_Cloud})
    SetColor(*m, "_AmbientColor", palette.ambient);

  // The sky's body last, so it shows in the colours just written.
  if (SunFlare* sun = cm.sunFlare.get()) {
    sun->sunType = palette.sunType;
    sun->gameObject().SetLocalPosition({palette.sunPosition.x, palette.sunPosition.y, kSunDepth});
    sun->Init();
  }
}

}  // namespace sledrun::Theme
