// Clip family: what the rider and the sled sound like when they hit, slide and break.
#pragma once

#include <cstdint>

#include "content/sounds/samples.h"

namespace sledrun::synth {

// A body slamming into snow with the sled splintering: a deep thud, a crunch, flying debris.
Samples Crash(uint32_t seed);
// The wooden sled landing on packed snow: a thud with a short wooden knock; each seed another one.
Samples SledImpact(uint32_t seed);
// The rider's padded figure brushing something: a soft, papery slap.
Samples ImpactPaper(uint32_t seed);
// A knock on something hollow, like an empty wooden crate.
Samples HollowImpact(uint32_t seed);
// The runners hissing and crunching over snow; loops without a seam.
Samples ScrapeLoop(uint32_t seed);

}  // namespace sledrun::synth
