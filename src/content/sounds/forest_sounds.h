// Clip family: the forest itself: wind through the pines, thunder and frozen wood cracking.
#pragma once

#include <cstdint>

#include "content/sounds/samples.h"

namespace sledrun::synth {

// Wind blowing through trees in slow gusts, a low whistle drifting in pitch; loops without a seam.
Samples WindLoop(uint32_t seed);
// A thunder clap and its rumble rolling away; seeds 0, 1, 2 are close, rolling and distant.
Samples Thunder(uint32_t seed);
// A frozen trunk creaking and cracking in the cold; each seed another one.
Samples WoodCrackling(uint32_t seed);

}  // namespace sledrun::synth
