// The building blocks several clip families share: struck tones, whistled glides and filtered
// bursts of noise.
#pragma once

#include "content/sounds/biquad.h"
#include "content/sounds/noise.h"
#include "content/sounds/samples.h"

namespace sledrun::synth {

// A plucked or struck pitched tone: harmonics whose share falls by brightness per step (0..1),
// dying away with time constant tau.
Samples Chime(float freq, float seconds, float tau, float brightness);
// A struck bar or small bell: the inharmonic partials of a free bar, the higher ones dying faster.
Samples Bell(float freq, float seconds, float tau);
// A whistle gliding from f0 to f1 (evenly in pitch), with a smooth swell and fade.
Samples Glide(float f0, float f1, float seconds);
// Noise through a filter, rising in attack seconds and dying away with time constant tau.
Samples NoiseBurst(Noise& noise, float seconds, Biquad::Type type, float freq, float q, float attack, float tau);

}  // namespace sledrun::synth
