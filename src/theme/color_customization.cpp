// Mirroring the palette in force.
#include "theme/color_customization.h"

#include "core/data.h"
#include "core/globals.h"

namespace sledrun {

// Copies the palette in force by value, so a later switch shows here only after another call;
// currentPalette must already point to a palette.
void ColorCustomization::SetColors() {
  const Data::Palette& p = *Globals::Of(scene()).currentPalette;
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
