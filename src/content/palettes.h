// The palette table: the looks of a snowy forest at four times of day.
#pragma once

#include <vector>

#include "core/data.h"

namespace sledrun {

// Indexed by time of day: 0 morning, 1 day, 2 evening, 3 night.
std::vector<Data::PaletteSet> CreatePaletteSets();

}  // namespace sledrun
