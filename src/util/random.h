// The game's seedable pseudo-random generator. Every draw is our own integer arithmetic, so a seed
// yields the same sequence with every compiler and standard library (a level is rebuilt from its
// number, and saved coin ids depend on that).
#pragma once

#include <cstdint>

namespace sledrun {

// PCG32 (XSH-RR output on a 64-bit linear congruential state).
class Random {
 public:
  explicit Random(std::uint32_t seed = 0) { Seed(seed); }

  // Restarts the sequence; the same seed always gives the same draws.
  void Seed(std::uint32_t seed);

  // Each draw consumes exactly one raw output.
  // Uniform float in [0, 1], both ends included.
  float Value();
  // Uniform integer with lo <= value < hi; lo when hi <= lo.
  int Range(int lo, int hi);
  // Uniform float between lo and hi, both ends included; either order is accepted.
  float Range(float lo, float hi);

  // The next raw 32-bit output; the three draws above are built on it.
  std::uint32_t NextUInt();

  // How one raw output becomes each draw. Public so the ends of each range can be checked directly:
  // reaching them by drawing would take billions of draws.
  static float UnitFromBits(std::uint32_t bits);
  static int RangeFromBits(std::uint32_t bits, int lo, int hi);
  static float RangeFromBits(std::uint32_t bits, float lo, float hi);

 private:
  std::uint64_t state_ = 0;
};

}  // namespace sledrun
