// Tunes are in C major around the coin's B5-E6 interval, so rewards that follow each other agree.
#include "content/sounds/pickup_sounds.h"

#include <algorithm>
#include <cmath>

#include "content/sounds/biquad.h"
#include "content/sounds/noise.h"
#include "content/sounds/oscillator.h"
#include "content/sounds/reverb.h"
#include "content/sounds/tones.h"

namespace sledrun::synth {
namespace {

// Mixes reward clips by adding short notes into a silent buffer at set times. SquareNote is the
// coin's voice, BrassNote carries the fanfare and held chords, and bells and chimes add the ring;
// RewardedCoins reuses the whole Coin clip near both ends. Each public clip fades its end and
// normalizes last, so the levels passed to AddAt matter as a balance between the parts.
constexpr float kC5 = 523.25f, kE5 = 659.26f, kG5 = 783.99f, kB5 = 987.77f;
constexpr float kC6 = 1046.5f, kE6 = 1318.51f, kG6 = 1567.98f, kG4 = 392.0f, kC7 = 2093.0f;

// A soft square note: the coin's voice. Holds for hold seconds, then dies with tau.
Samples SquareNote(float freq, float hold, float tau, float seconds) {
  Samples out = Silence(seconds);
  Oscillator square(Oscillator::Shape::Square);
  Oscillator sine(Oscillator::Shape::Sine);
  Biquad soften(Biquad::Type::LowPass, 6000, 0.7f);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) * kDt;
    const float env = t < hold ? 1.0f : std::exp(-(t - hold) / tau);
    out[i] = env * (0.35f * soften.Process(square.Next(freq)) + 0.65f * sine.Next(freq));
  }
  // The envelope starts at 1 and can be cut off while still loud, so both ends need a fade against
  // clicks: the coin's B5 is still at exp(-1.25), about 0.29, when its 0.085 s run out.
  FadeIn(out, 0.002f);
  FadeOut(out, 0.01f);
  return out;
}

// A brass voice: a saw whose filter opens with its loudness, with a little vibrato.
Samples BrassNote(float freq, float seconds, float attack, float release) {
  Samples out = Silence(seconds);
  Oscillator saw(Oscillator::Shape::Saw);
  // The shifted phase and the 1.003 detune below keep the two saws from moving as one; at C5 they
  // drift past each other about 1.6 times a second.
  Oscillator saw2(Oscillator::Shape::Saw, 0.3f);
  Biquad filter;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) * kDt;
    // Reaches full level only if seconds is at least attack + release.
    const float env = std::min({1.0f, t / attack, (seconds - t) / release});
    const float vib = 1 + 0.004f * std::sin(kTwoPi * 5.5f * t) * std::min(1.0f, t / 0.2f);
    // The cutoff follows env from 1.5 to 6.5 times the note, for C5 from about 785 to 3400 Hz.
    if (i % 32 == 0) filter.Set(Biquad::Type::LowPass, freq * (1.5f + 5 * env), 1.2f);
    out[i] = env * filter.Process(0.5f * saw.Next(freq * vib) + 0.5f * saw2.Next(freq * vib * 1.003f));
  }
  return out;
}

}  // namespace

Samples Coin() {
  Samples out = Silence(0.5f);
  AddAt(out, SquareNote(kB5, 0.06f, 0.02f, 0.085f), 0, 0.8f);
  // E6 enters 10 ms before B5 ends, which covers B5's fade, and is over at 0.49 s, inside the
  // clip.
  AddAt(out, SquareNote(kE6, 0.04f, 0.12f, 0.415f), 0.075f, 0.9f);
  AddAt(out, Bell(kE6 * 2, 0.3f, 0.08f), 0.075f, 0.08f);
  out.resize(static_cast<size_t>(ToSamples(0.5f)));
  FadeOut(out, 0.03f);
  Normalize(out, 0.85f);
  return out;
}

Samples Bonus() {
  Samples out = Silence(0.85f);
  const float notes[] = {kC5, kE5, kG5, kC6, kE6, kG6};
  for (int k = 0; k < 6; ++k) {
    const bool last = k == 5;
    // The last note starts at 0.25 s and runs 0.6 s, just filling the buffer.
    AddAt(out, Chime(notes[k], last ? 0.6f : 0.25f, last ? 0.22f : 0.09f, 0.45f), 0.05f * static_cast<float>(k), 0.6f);
  }
  // A rising whoosh underneath.
  Samples sweep = Glide(400, 1700, 0.32f);
  AddAt(out, sweep, 0, 0.25f);
  // The held top note shimmers.
  for (size_t i = static_cast<size_t>(ToSamples(0.25f)); i < out.size(); ++i) {
    const float t = static_cast<float>(i) * kDt - 0.25f;
    // The level swings between 0.75 and 1; the 0.1 s ramp grows the swing from nothing, so there
    // is no jump where the loop begins.
    out[i] *= 1 - 0.25f * (0.5f + 0.5f * std::sin(kTwoPi * 14 * t)) * std::min(1.0f, t / 0.1f);
  }
  FadeOut(out, 0.05f);
  Normalize(out, 0.85f);
  return out;
}

Samples UnlockPlayer(uint32_t seed) {
  Noise noise(seed);
  Samples out = Silence(1.5f);
  AddAt(out, BrassNote(kG4, 0.13f, 0.015f, 0.03f), 0.0f, 0.5f);
  AddAt(out, BrassNote(kC5, 0.13f, 0.015f, 0.03f), 0.14f, 0.5f);
  AddAt(out, BrassNote(kE5, 0.13f, 0.015f, 0.03f), 0.28f, 0.5f);
  // The held chord under the top note.
  for (float f : {kG5, kE5, kC5, kC5 / 2}) AddAt(out, BrassNote(f, 1.05f, 0.02f, 0.45f), 0.42f, f == kG5 ? 0.5f : 0.3f);
  for (int k = 0; k < 9; ++k) {
    const float at = 0.45f + noise.Uniform(0, 0.7f);
    // Picks steps of 4 and 3 semitones above C7: draws of 1 and 1 give 7 semitones, a G near 3136
    // Hz.
    const float f = kC7 * std::pow(2.0f, static_cast<float>(noise.Int(0, 3) * 4 + noise.Int(0, 2) * 3) / 12.0f);
    AddAt(out, Bell(f, 0.3f, 0.1f), at, noise.Uniform(0.05f, 0.12f));
  }
  out = Reverb(0.3f, 0.4f).Apply(out, 0.25f, 0.0f);
  // Sets the length after the reverb, so the fade falls on the clip's real end.
  out.resize(static_cast<size_t>(ToSamples(1.5f)));
  FadeOut(out, 0.1f);
  Normalize(out, 0.85f);
  return out;
}

Samples RewardedCoins(uint32_t seed) {
  Noise noise(seed);
  Samples out = Silence(1.4f);
  AddAt(out, Coin(), 0, 0.6f);
  // Coins land ever closer together as the pile fills, each a small bright clink.
  float at = 0.12f;
  float gap = 0.09f;
  for (int k = 0; k < 18 && at < 1.0f; ++k) {
    const float f = noise.Uniform(2600, 4200);
    AddAt(out, Bell(f, 0.12f, noise.Uniform(0.03f, 0.06f)), at, noise.Uniform(0.25f, 0.5f));
    AddAt(out, NoiseBurst(noise, 0.01f, Biquad::Type::HighPass, 5000, 0.7f, 0.0002f, 0.002f), at, 0.15f);
    at += gap * noise.Uniform(0.6f, 1.3f);
    // Shrinks the mean spacing by 8 percent per coin, from 0.09 s to about 0.039 s after ten.
    gap *= 0.92f;
  }
  // The closing coin lasts 0.5 s, so from 0.9 s it ends right at the 1.4 s cut.
  AddAt(out, Coin(), 0.9f, 0.7f);
  out = Reverb(0.3f, 0.4f).Apply(out, 0.2f, 0.0f);
  out.resize(static_cast<size_t>(ToSamples(1.4f)));
  FadeOut(out, 0.05f);
  Normalize(out, 0.85f);
  return out;
}

Samples Finish() {
  Samples out = Silence(2.2f);
  const float run[] = {kG4, kC5, kE5, kG5};
  for (int k = 0; k < 4; ++k) AddAt(out, Chime(run[k], 0.5f, 0.18f, 0.3f), 0.11f * static_cast<float>(k), 0.6f);
  // The arrival: a high C struck over a held chord.
  AddAt(out, Chime(kC6, 1.7f, 0.6f, 0.35f), 0.46f, 0.7f);
  for (float f : {kC5, kE5, kG5, kC5 / 2}) AddAt(out, BrassNote(f, 1.6f, 0.06f, 0.7f), 0.46f, 0.22f);
  AddAt(out, Bell(kG6, 1.0f, 0.4f), 0.46f, 0.12f);
  out = Reverb(0.3f, 0.4f).Apply(out, 0.25f, 0.0f);
  out.resize(static_cast<size_t>(ToSamples(2.2f)));
  FadeOut(out, 0.2f);
  Normalize(out, 0.85f);
  return out;
}

}  // namespace sledrun::synth
