// Mirroring the palette in force.
#include "theme/color_customization.h"

#include "core/data.h"
#include "run/game_controller.h"
#include "core/globals.h"

namespace sledrun {

void ColorCustomization::SetColors() {
  if (!Globals::gameController || !Globals::gameController->currentPalette) return;
  const Data::Palette& p = *Globals::gameController->currentPalette;
  mainGradTopColor = p.gradientTop;
  mainGradBottomColor = p.gradientBottom;
  roadColor = p.road;
  roadForegroundColor = p.roadForeground;
  ambientColor = p.ambient;
  sunType = p.sunType;
  sunFlareColor = p.sunFlareColor;
  sunBrightness = p.maxSunBrightness;
}

}  // namespace sledrun
