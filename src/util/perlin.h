// Smooth two-dimensional gradient noise for camera sway and road roughness.
#pragma once

namespace sledrun {

// Perlin gradient noise in 0..1; the same (x, y) always gives the same value. Repeats every 256
// units on each axis.
float Perlin(float x, float y);

}  // namespace sledrun
