// Clip family: the plane's propeller engine and its low-fuel alarm.
#pragma once

#include <cstdint>

#include "content/sounds/samples.h"

namespace sledrun::synth {

// A small propeller engine at cruise: firing pops 80 times a second over the propeller's wash.
// Loops without a seam; callers slow it down for a lower engine note.
Samples EngineLoop(uint32_t seed);
// Two alarm beeps and a pause; played over and over while the fuel runs low.
Samples LowFuelWarning();

}  // namespace sledrun::synth
