// PCG32 and the three draws built on it.
#include "util/random.h"

namespace sledrun {

namespace {

constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
// One fixed stream: the seed picks the starting point, never the stream, so every seed is as good.
constexpr std::uint64_t kIncrement = 1442695040888963407ULL;

// Value() draws an integer k in [0, kValueSteps] and returns k / kValueSteps. 2^24 keeps every step
// an exact float, and the extra step makes 1 as reachable as 0.
constexpr std::uint64_t kValueSteps = 1ULL << 24;

// Uniform integer in [0, span) for span <= 2^32 by 64-bit multiply-shift; the bias is at most
// span / 2^32, far below anything a level could show.
std::uint32_t Below(std::uint32_t draw, std::uint64_t span) {
  return static_cast<std::uint32_t>((static_cast<std::uint64_t>(draw) * span) >> 32);
}

}  // namespace

void Random::Seed(std::uint32_t seed) {
  state_ = 0;
  NextUInt();
  state_ += seed;
  NextUInt();
}

std::uint32_t Random::NextUInt() {
  const std::uint64_t old = state_;
  state_ = old * kMultiplier + kIncrement;
  const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rot = static_cast<std::uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float Random::UnitFromBits(std::uint32_t bits) {
  const std::uint32_t k = Below(bits, kValueSteps + 1);
  return static_cast<float>(k) / static_cast<float>(kValueSteps);
}

int Random::RangeFromBits(std::uint32_t bits, int lo, int hi) {
  if (hi <= lo) return lo;
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
  return static_cast<int>(static_cast<std::int64_t>(lo) + Below(bits, span));
}

float Random::RangeFromBits(std::uint32_t bits, float lo, float hi) {
  const float v = UnitFromBits(bits);
  // The ends are returned exactly, and rounding may never carry a draw outside [lo, hi].
  if (v >= 1.0f) return hi;
  const float r = lo + (hi - lo) * v;
  const float low = lo < hi ? lo : hi;
  const float high = lo < hi ? hi : lo;
  return r < low ? low : (r > high ? high : r);
}

float Random::Value() { return UnitFromBits(NextUInt()); }

// Every draw consumes exactly one output, even an empty range, so how far a build's sequence
// advances never depends on the values drawn.
int Random::Range(int lo, int hi) { return RangeFromBits(NextUInt(), lo, hi); }

float Random::Range(float lo, float hi) { return RangeFromBits(NextUInt(), lo, hi); }


}  // namespace sledrun
