// Shared stateless helpers: clamped interpolation and easings, angles and plane geometry, colours,
// random signs, digit grouping and the interface hit test. A namespace, so the save-and-load
// helpers can join it from their own floor.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "util/vec.h"

namespace sledrun {

class Random;

// An interface rectangle in screen pixels: pos is its centre, size its full width and height.
struct UiRect {
  Vec2 pos;
  Vec2 size;
};

namespace Sys {

// Degrees to radians and back, and a quarter turn, at the exact single-precision values every
// formula of the game is tuned with.
inline constexpr float kDeg2Rad = 0.017453292f;
inline constexpr float kRad2Deg = 57.29578f;
inline constexpr float kHalfPi = 1.5707964f;

// Limits t to [0, 1]; NaN (a zero-width Map input range) counts as 0 so a result stays in range.
float Clamp01(float t);
// a + (b - a) * Clamp01(t): interpolation in this game is always clamped.
float Lerp(float a, float b, float t);
// +1 for x >= 0 (so Sign(0) is +1), otherwise -1.
float Sign(float x);
// The nearest integer, halves going to the even neighbour (2.5 -> 2, 3.5 -> 4).
float Nearest(float x);

// Eases smoothly at both ends.
float SmoothLerp(float a, float b, float t);
// Slow start, fast end.
float SmoothLerpIN(float a, float b, float t);
// Fast start, slow end.
float SmoothLerpOUT(float a, float b, float t);
Vec2 Vector2SLerp(Vec2 v1, Vec2 v2, float t);
Vec3 Vector3SLerp(Vec3 v1, Vec3 v2, float t);
// The quadratic curve through a at t = 0, b at t = 0.5 and c at t = 1 (t clamped).
float WaveLerp(float a, float b, float c, float t);
// Linear remap of val from [inMin, inMax] onto [outMin, outMax]. The result is always clamped
// between the two outputs, whichever order they come in.
float Map(float val, float inMin, float inMax, float outMin, float outMax);
float MathDist(float a, float b);
Vec2 Vector2Center(Vec2 v0, Vec2 v1);

// (sin, cos) of the angle: 0 degrees points up, 90 to the right.
Vec2 AngleToVector2(float angle);
// Counter-clockwise turn by degrees.
Vec2 Vector2Rotate(Vec2 v, float degrees);
// Unsigned angle in degrees, 0..180, between p1 - p0 and p2 - p1; 0 when either has no length.
float AnglePoints(Vec2 p0, Vec2 p1, Vec2 p2);
// angle snapped to a multiple of step, less its whole turns (400, 45 -> 45; 359, 45 -> 360).
float StepAngle(float angle, float step);
// Same-side test. Points on an edge are inside a counter-clockwise triangle and outside a
// clockwise one.
bool PointInTriangle(Vec2 point, Vec2 v1, Vec2 v2, Vec2 v3);
// The world point under screen pixel m for an orthographic camera at camPos with half-height o,
// aspect = width / height, on a W x H pixel screen.
Vec2 MouseToWorldOrthographic(Vec2 m, float o, Vec2 camPos, float aspect, float W, float H);
// The same offset from the camera's position.
Vec2 MouseToWorldOrthographicDelta(Vec2 m, float o, float aspect, float W, float H);
// True when screenPos lies in any rectangle; left and bottom edges are inside, right and top
// edges outside.
bool UIIntersects(std::span<const UiRect> rects, Vec2 screenPos);

// Colours from 0..255 channels, each clamped; RGB is opaque.
Rgba RGB(float r, float g, float b);
Rgba RGBA(float r, float g, float b, float a);
// Moves current towards target, as a 4-vector, by at most maxDelta; a negative maxDelta moves away.
Rgba Color_MoveTowards(Rgba current, Rgba target, float maxDelta);
// Hue, saturation and value all in 0..1; alpha is not part of the conversion (HSVToRGB is opaque).
void RGBToHSV(Rgba rgb, float& h, float& s, float& v);
Rgba HSVToRGB(float h, float s, float v);

// -1 or +1, and a fair coin: one draw of random each.
int RandomSign(Random& random);
bool RandomBool(Random& random);

int BoolToInt(bool val);
// Only positive values are true.
bool IntToBool(int val);
// Groups digits in threes from the right with spaces: "1234567" -> "1 234 567". Every character
// counts as a digit, so "-123" becomes "- 123".
std::string NormalizeBigNumber(std::string_view str);

}  // namespace Sys
}  // namespace sledrun
