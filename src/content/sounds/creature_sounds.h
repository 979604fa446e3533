// Clip family: the creatures on the road: a bird hit in flight, its wing beats, a hedgehog's steps.
#pragma once

#include <cstdint>

#include "content/sounds/samples.h"

namespace sledrun::synth {

// A harsh falling squawk; each seed another one.
Samples BirdPain(uint32_t seed);
// One wing beat: a soft airy "fwup".
Samples BirdFlap(uint32_t seed);
// One tiny paw step crunching on snow.
Samples HedgehogFootstep(uint32_t seed);

}  // namespace sledrun::synth
