// The sample buffers the synthesized clips are made in, and the few whole-buffer operations every
// clip family needs: placing one sound inside another, levels, fades and closing a loop.
#pragma once

#include <cstddef>
#include <vector>

namespace sledrun::synth {

inline constexpr int kSampleRate = 44100;
inline constexpr float kTwoPi = 6.28318531f;
inline constexpr float kDt = 1.0f / kSampleRate;

using Samples = std::vector<float>;

inline int ToSamples(float seconds) { return static_cast<int>(seconds * kSampleRate + 0.5f); }
Samples Silence(float seconds);

// Adds src into dst starting at atSeconds, growing dst when src runs past its end.
void AddAt(Samples& dst, const Samples& src, float atSeconds, float gain = 1);
// Adds a decaying sine (one vibration mode of a struck object) from atSeconds until it has died away.
void AddMode(Samples& dst, float atSeconds, float freq, float tau, float amp);

float Peak(const Samples& s);
float Rms(const Samples& s);
void Scale(Samples& s, float gain);
// Scales to the given peak; a silent buffer stays silent.
void Normalize(Samples& s, float peak);
// Raised-cosine fades at the ends, so no clip starts or stops with a step.
void FadeIn(Samples& s, float seconds);
void FadeOut(Samples& s, float seconds);
// Removes a constant offset, which would click where the clip starts and ends.
void RemoveDc(Samples& s);

// x is loopSamples plus some more of a signal whose slow changes repeat every loopSamples; the result
// is loopSamples long and repeats without a seam: its first part is crossfaded with what followed
// the loop's end, so the sample after the last is the one that followed it in x.
Samples CloseLoop(const Samples& x, int loopSamples);

}  // namespace sledrun::synth
