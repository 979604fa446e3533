// Clip family: the forest's animals, by day (small birds, crows, a woodpecker) and by night (a
// nightjar, an owl, wolves). Each seed gives another call of the same animal.
#pragma once

#include <cstdint>

#include "content/sounds/samples.h"

namespace sledrun::synth {

// A songbird's phrase: whistles, trills or twitters, high and quick.
Samples SmallBirds(uint32_t seed);
// Two or three hoarse caws.
Samples Crow(uint32_t seed);
// A woodpecker drumming on a trunk: a fast roll of knocks.
Samples Woodpecker(uint32_t seed);
// A nightjar's churring: a long mechanical purr switching between two pitches.
Samples Nightjar(uint32_t seed);
// Soft hoots of an owl.
Samples Owl(uint32_t seed);
// A wolf's howl rising, holding and falling away; one seed in three brings a second wolf in.
Samples Wolf(uint32_t seed);

}  // namespace sledrun::synth
