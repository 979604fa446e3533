// Two-dimensional Perlin noise, taken as a slice of stb's three-dimensional noise.
#include "util/perlin.h"

#define STB_PERLIN_IMPLEMENTATION
#include <stb_perlin.h>

namespace sledrun {

namespace {
// The slice lies between lattice planes. On the plane z = 0 every lattice point is 0 and the
// callers' lines Perlin(t, 0) and Perlin(0, t) swing only a quarter of the range either side of 0.5;
// halfway between planes both lines cover most of 0..1.
constexpr float kSliceZ = 0.5f;
}  // namespace

float Perlin(float x, float y) {
  const float n = (stb_perlin_noise3(x, y, kSliceZ, 0, 0, 0) + 1.0f) * 0.5f;
  return n < 0.0f ? 0.0f : (n > 1.0f ? 1.0f : n);
}

}  // namespace sledrun
