// The shared stateless helpers.
#include "util/sys.h"

#include <algorithm>
#include <cmath>

#include "util/random.h"

namespace sledrun::Sys {

// Gathers small calculations that keep no state of their own; the random helpers advance only the
// generator passed in. The easings, the remap and the three-point curve all go through the clamped
// Lerp, which relies on this function, so progress outside 0..1 stops at an end value instead of
// overshooting. The test is written as a negated comparison because NaN fails every comparison and
// so lands on 0.
float Clamp01(float t) {
  if (!(t > 0.0f)) return 0.0f;
  return t < 1.0f ? t : 1.0f;
}

float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

float Sign(float x) { return x >= 0.0f ? 1.0f : -1.0f; }

// Working from floor keeps the fraction in 0..1 for negatives too: -2.5 gives down = -3, which is
// odd, so the result is -2.
float Nearest(float x) {
  const float down = std::floor(x);
  const float frac = x - down;
  if (frac < 0.5f) return down;
  if (frac > 0.5f) return down + 1.0f;
  return std::fmod(down, 2.0f) == 0.0f ? down : down + 1.0f;
}

float SmoothLerp(float a, float b, float t) {
  // The sine over -90 to 90 degrees is rescaled from -1..1 to 0..1: t = 0.25 gives a weight of
  // about 0.146.
  return Lerp(a, b, (std::sin(Lerp(-kHalfPi, kHalfPi, t)) + 1.0f) * 0.5f);
}

float SmoothLerpIN(float a, float b, float t) {
  // Uses only the rising quarter of the sine below zero, so t = 0.5 has covered about 0.29 of the
  // way; SmoothLerpOUT has covered 0.71 by then.
  return Lerp(a, b, std::sin(Lerp(-kHalfPi, 0.0f, t)) + 1.0f);
}

float SmoothLerpOUT(float a, float b, float t) {
  return Lerp(a, b, std::sin(Lerp(0.0f, kHalfPi, t)));
}

Vec2 Vector2SLerp(Vec2 v1, Vec2 v2, float t) {
  return {SmoothLerp(v1.x, v2.x, t), SmoothLerp(v1.y, v2.y, t)};
}

Vec3 Vector3SLerp(Vec3 v1, Vec3 v2, float t) {
  return {SmoothLerp(v1.x, v2.x, t), SmoothLerp(v1.y, v2.y, t), SmoothLerp(v1.z, v2.z, t)};
}

float WaveLerp(float a, float b, float c, float t) {
  // A Bezier control point placed so that the curve's midpoint, halfway between the mean of a and
  // c and the control point, lands on b.
  const float mid = Lerp(c, a, 0.5f);
  // For a = 0, b = 3, c = 2 the mean is 1 and p is 5; at t = 0.5 the inner steps give 2.5 and 3.5,
  // whose middle is 3.
  const float p = (b - mid) + b;
  return Lerp(Lerp(a, p, t), Lerp(p, c, t), t);
}

float Map(float val, float inMin, float inMax, float outMin, float outMax) {
  // A reversed input range works, as both differences change sign: 2 in 10..0 is 0.8 of the way.
  // With a zero-width range, any other val divides to an infinity and clamps to one end.
  return Lerp(outMin, outMax, (val - inMin) / (inMax - inMin));
}

float MathDist(float a, float b) { return std::fabs(b - a); }

Vec2 Vector2Center(Vec2 v0, Vec2 v1) { return v0 + (v1 - v0) * 0.5f; }

Vec2 AngleToVector2(float angle) {
  return {std::sin(angle * kDeg2Rad), std::cos(angle * kDeg2Rad)};
}

Vec2 Vector2Rotate(Vec2 v, float degrees) {
  const float c = std::cos(degrees * kDeg2Rad);
  const float s = std::sin(degrees * kDeg2Rad);
  return {c * v.x - s * v.y, c * v.y + s * v.x};
}

float AnglePoints(Vec2 p0, Vec2 p1, Vec2 p2) {
  const Vec2 d1 = p1 - p0;
  const Vec2 d2 = p2 - p1;
  const float n = std::sqrt(d1.SqrLength() * d2.SqrLength());
  if (n < 1e-15f) return 0.0f;
  // Rounding can push the cosine of parallel vectors just past 1, where acos would return NaN.
  return std::acos(std::clamp(Dot(d1, d2) / n, -1.0f, 1.0f)) * kRad2Deg;
}

float StepAngle(float angle, float step) {
  const float mag = std::fabs(angle);
  const float k = Nearest(mag / step);
  // Turns are counted on the unsnapped size: 400 by 45 snaps to 405 and loses 360. The sign is put
  // back last, so -400 gives -45.
  return Sign(angle) * (k * step - std::floor(mag / 360.0f) * 360.0f);
}

bool PointInTriangle(Vec2 point, Vec2 v1, Vec2 v2, Vec2 v3) {
  // The sign of the cross product tells which side of the edge a-b the point is on; inside, all
  // three agree, whichever way the triangle winds.
  auto side = [point](Vec2 a, Vec2 b) {
    return Sign((a.x - point.x) * (b.y - a.y) - (a.y - point.y) * (b.x - a.x));
  };
  const float s1 = side(v1, v2);
  const float s2 = side(v2, v3);
  const float s3 = side(v3, v1);
  return s1 == s2 && s2 == s3;
}

Vec2 MouseToWorldOrthographic(Vec2 m, float o, Vec2 camPos, float aspect, float W, float H) {
  return camPos + MouseToWorldOrthographicDelta(m, o, aspect, W, H);
}

Vec2 MouseToWorldOrthographicDelta(Vec2 m, float o, float aspect, float W, float H) {
  // Pixel 0 maps to -o and pixel H to +o: with o = 5 and H = 600, m.y = 450 gives 2.5.
  return {(m.x / W) * o * aspect * 2.0f - aspect * o, (m.y / H) * o * 2.0f - o};
}

bool UIIntersects(std::span<const UiRect> rects, Vec2 screenPos) {
  for (const UiRect& r : rects) {
    const float left = r.pos.x - r.size.x / 2.0f;
    const float bottom = r.pos.y - r.size.y / 2.0f;
    if (screenPos.x >= left && screenPos.x < r.pos.x + r.size.x / 2.0f &&
        screenPos.y >= bottom && screenPos.y < r.pos.y + r.size.y / 2.0f) {
      return true;
    }
  }
  return false;
}

namespace {
float Channel(float c) { return std::clamp(c, 0.0f, 255.0f) / 255.0f; }
}  // namespace

Rgba RGB(float r, float g, float b) { return {Channel(r), Channel(g), Channel(b), 1.0f}; }

Rgba RGBA(float r, float g, float b, float a) {
  return {Channel(r), Channel(g), Channel(b), Channel(a)};
}

Rgba Color_MoveTowards(Rgba current, Rgba target, float maxDelta) {
  const float dr = target.r - current.r;
  const float dg = target.g - current.g;
  const float db = target.b - current.b;
  const float da = target.a - current.a;
  const float lenSq = dr * dr + dg * dg + db * db + da * da;
  // Equal colours return first, since a negative maxDelta would otherwise reach the division by a
  // zero length.
  if (lenSq == 0.0f || (maxDelta >= 0.0f && lenSq <= maxDelta * maxDelta)) return target;
  const float f = maxDelta / std::sqrt(lenSq);
  return {current.r + dr * f, current.g + dg * f, current.b + db * f, current.a + da * f};
}

void RGBToHSV(Rgba rgb, float& h, float& s, float& v) {
  const float hi = std::max({rgb.r, rgb.g, rgb.b});
  const float lo = std::min({rgb.r, rgb.g, rgb.b});
  const float delta = hi - lo;
  v = hi;
  s = hi > 0.0f ? delta / hi : 0.0f;
  if (delta <= 0.0f) {
    h = 0.0f;
    return;
  }
  // The largest channel picks the base hue and the other two shift it by up to one sixth: (1, 0,
  // 0.5) gives -0.5, which wraps to about 0.917.
  float sixths;
  if (hi == rgb.r) {
    sixths = (rgb.g - rgb.b) / delta;
  } else if (hi == rgb.g) {
    sixths = 2.0f + (rgb.b - rgb.r) / delta;
  } else {
    sixths = 4.0f + (rgb.r - rgb.g) / delta;
  }
  h = sixths / 6.0f;
  // A hue a hair below 0 would round to exactly 1 once wrapped; keep the result in [0, 1).
  if (h < 0.0f) h += 1.0f;
  if (h >= 1.0f) h = 0.0f;
}

Rgba HSVToRGB(float h, float s, float v) {
  if (s <= 0.0f) return {v, v, v, 1.0f};
  // Hue wraps, so 1 is red again like 0.
  float sixths = (h - std::floor(h)) * 6.0f;
  // For a tiny negative hue, h - floor(h) can round to 1; without this reset it would fall into
  // the last sector instead of red.
  if (sixths >= 6.0f) sixths = 0.0f;
  const int sector = static_cast<int>(sixths);
  const float f = sixths - static_cast<float>(sector);
  // p is the lowest channel, q falls and t rises across the sector: h = 0.25 with s = v = 1 gives
  // sector 1, f = 0.5 and the colour (0.5, 1, 0).
  const float p = v * (1.0f - s);
  const float q = v * (1.0f - s * f);
  const float t = v * (1.0f - s * (1.0f - f));
  switch (sector) {
    case 0: return {v, t, p, 1.0f};
    case 1: return {q, v, p, 1.0f};
    case 2: return {p, v, t, 1.0f};
    case 3: return {p, q, v, 1.0f};
    case 4: return {t, p, v, 1.0f};
    default: return {v, p, q, 1.0f};
  }
}

int RandomSign(Random& random) { return random.Value() < 0.5f ? -1 : 1; }

bool RandomBool(Random& random) { return random.Range(0, 1000000) > 499999; }

int BoolToInt(bool val) { return val ? 1 : 0; }

bool IntToBool(int val) { return val > 0; }

std::string NormalizeBigNumber(std::string_view str) {
  std::string result(str);
  const std::size_t n = str.size();
  // Rounded up, so seven characters make three groups and two spaces, inserted at 4 and then 1.
  // Empty text has no groups and skips the loop.
  const std::size_t groups = (n + 2) / 3;
  // From the right, so each position taken from the input is still valid in the result.
  for (std::size_t k = 1; k < groups; ++k) result.insert(n - 3 * k, 1, ' ');
  return result;
}

}  // namespace sledrun::Sys
