// The palette loader: one time-of-day look pushed into the shared materials of Data.
#pragma once

#include "core/data.h"
#include "util/vec.h"

namespace sledrun::Theme {

// Recolours every shared material of cm from palette.
void LoadColorPalette(const Data::ColorizedMaterials& cm, const Data::Palette& palette);
// The birds' colour for a sky: the opposite hue of its middle, brighter when the sky is dark.
Rgba BirdColor(Rgba gradientTop, Rgba gradientBottom);

}  // namespace sledrun::Theme
