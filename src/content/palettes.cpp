// The palette table. Level 0 opens on morning palette 1 and level 1 on day palette 4, so those two
// are the table's showpieces; the others are drawn at random for their time of day. The order within a
// set decides which levels draw which: the first nights a player meets are lit by a moon.
#include "content/palettes.h"

namespace sledrun {
namespace {

constexpr Rgba C(float r, float g, float b) { return {r, g, b, 1}; }

Data::Palette P(Rgba top, Rgba bottom, Rgba road, Rgba roadForeground, Rgba ambient, SunType sun, Vec2 sunPos,
                Rgba flare, float brightness) {
  Data::Palette p;
  p.gradientTop = top;
  p.gradientBottom = bottom;
  p.road = road;
  p.roadForeground = roadForeground;
  p.ambient = ambient;
  p.sunType = sun;
  p.sunPosition = sunPos;
  p.sunFlareColor = flare;
  p.maxSunBrightness = brightness;
  return p;
}

Data::PaletteSet Morning() {
  return {{
      // Peach dawn, the sun low on the left.
      P(C(0.52f, 0.68f, 0.90f), C(1.00f, 0.84f, 0.72f), C(1.00f, 0.96f, 0.95f), C(0.86f, 0.84f, 0.93f),
        C(1.00f, 0.95f, 0.90f), SunType::Sun, {-4.0f, 1.2f}, C(1.00f, 0.82f, 0.58f), 0.8f),
      // Rose morning over cold blue snow.
      P(C(0.44f, 0.64f, 0.90f), C(0.98f, 0.80f, 0.80f), C(1.00f, 0.97f, 0.98f), C(0.84f, 0.84f, 0.94f),
        C(1.00f, 0.95f, 0.96f), SunType::Sun, {3.4f, 1.5f}, C(1.00f, 0.88f, 0.72f), 0.9f),
      // Mist: no sun to be seen.
      P(C(0.70f, 0.78f, 0.86f), C(0.94f, 0.91f, 0.88f), C(0.97f, 0.97f, 0.99f), C(0.85f, 0.87f, 0.92f),
        C(0.95f, 0.95f, 0.97f), SunType::None, {0.0f, 0.0f}, C(1.00f, 1.00f, 1.00f), 0.0f),
  }};
}

Data::PaletteSet Day() {
  return {{
      // Clear blue sky, high sun.
      P(C(0.24f, 0.52f, 0.88f), C(0.74f, 0.88f, 0.98f), C(1.00f, 1.00f, 1.00f), C(0.86f, 0.91f, 0.98f),
        C(1.00f, 1.00f, 1.00f), SunType::Sun, {3.4f, 2.3f}, C(1.00f, 0.97f, 0.86f), 1.0f),
      // Turquoise frost.
      P(C(0.18f, 0.56f, 0.78f), C(0.78f, 0.94f, 0.95f), C(0.98f, 1.00f, 1.00f), C(0.82f, 0.92f, 0.95f),
        C(0.96f, 1.00f, 1.00f), SunType::Sun, {-3.2f, 2.4f}, C(0.95f, 1.00f, 0.95f), 0.9f),
      // Overcast: flat light, no sun.
      P(C(0.60f, 0.67f, 0.75f), C(0.86f, 0.89f, 0.92f), C(0.96f, 0.97f, 0.99f), C(0.82f, 0.85f, 0.90f),
        C(0.93f, 0.94f, 0.96f), SunType::None, {0.0f, 0.0f}, C(1.00f, 1.00f, 1.00f), 0.0f),
      // Deep mountain blue.
      P(C(0.12f, 0.36f, 0.76f), C(0.60f, 0.80f, 0.96f), C(1.00f, 1.00f, 1.00f), C(0.84f, 0.90f, 1.00f),
        C(0.98f, 0.99f, 1.00f), SunType::Sun, {-2.8f, 2.4f}, C(1.00f, 1.00f, 0.92f), 1.0f),
      // Bright cold day, the sun on the right.
      P(C(0.32f, 0.60f, 0.94f), C(0.86f, 0.94f, 1.00f), C(1.00f, 1.00f, 1.00f), C(0.87f, 0.92f, 1.00f),
        C(1.00f, 1.00f, 1.00f), SunType::Sun, {3.2f, 2.2f}, C(1.00f, 0.96f, 0.84f), 1.0f),
      // Hazy lilac noon.
      P(C(0.48f, 0.54f, 0.86f), C(0.90f, 0.88f, 0.98f), C(1.00f, 0.99f, 1.00f), C(0.88f, 0.87f, 0.97f),
        C(0.98f, 0.97f, 1.00f), SunType::Sun, {2.5f, 2.4f}, C(1.00f, 0.95f, 1.00f), 0.7f),
  }};
}

Data::PaletteSet Evening() {
  return {{
      // Orange sunset, the sun touching the hills.
      P(C(0.34f, 0.34f, 0.62f), C(0.98f, 0.62f, 0.42f), C(1.00f, 0.90f, 0.84f), C(0.80f, 0.70f, 0.76f),
        C(1.00f, 0.86f, 0.80f), SunType::Sun, {3.5f, -0.4f}, C(1.00f, 0.60f, 0.34f), 1.0f),
      // Pink dusk.
      P(C(0.30f, 0.28f, 0.54f), C(0.95f, 0.56f, 0.62f), C(0.98f, 0.88f, 0.90f), C(0.76f, 0.66f, 0.78f),
        C(0.98f, 0.85f, 0.88f), SunType::Sun, {-3.8f, 0.2f}, C(1.00f, 0.66f, 0.60f), 0.8f),
      // Violet twilight after the sun has gone.
      P(C(0.20f, 0.20f, 0.42f), C(0.70f, 0.46f, 0.62f), C(0.86f, 0.80f, 0.90f), C(0.62f, 0.56f, 0.72f),
        C(0.86f, 0.80f, 0.90f), SunType::None, {0.0f, 0.0f}, C(1.00f, 1.00f, 1.00f), 0.0f),
  }};
}

Data::PaletteSet Night() {
  return {{
      // Moonlit snow.
      P(C(0.03f, 0.05f, 0.16f), C(0.12f, 0.19f, 0.38f), C(0.64f, 0.72f, 0.90f), C(0.42f, 0.48f, 0.68f),
        C(0.56f, 0.62f, 0.80f), SunType::Moon, {-3.0f, 2.3f}, C(0.76f, 0.84f, 1.00f), 0.6f),
      // A dark night without a moon.
      P(C(0.02f, 0.03f, 0.08f), C(0.08f, 0.10f, 0.20f), C(0.50f, 0.55f, 0.70f), C(0.32f, 0.36f, 0.50f),
        C(0.45f, 0.48f, 0.60f), SunType::None, {0.0f, 0.0f}, C(1.00f, 1.00f, 1.00f), 0.0f),
      // Green-blue winter night.
      P(C(0.02f, 0.08f, 0.14f), C(0.08f, 0.24f, 0.32f), C(0.60f, 0.76f, 0.82f), C(0.38f, 0.52f, 0.58f),
        C(0.52f, 0.66f, 0.72f), SunType::Moon, {3.0f, 2.2f}, C(0.72f, 0.95f, 0.92f), 0.5f),
  }};
}

}  // namespace

std::vector<Data::PaletteSet> CreatePaletteSets() { return {Morning(), Day(), Evening(), Night()}; }

}  // namespace sledrun
