// Shapes as signed distances, one texel at a time, with a one-texel soft edge; pictures are cached by
// what they show, as the scene is built again for every level test and by every start of the game.
#include "content/screens_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "content/backlog.h"
#include "platform/engine/texture.h"
#include "platform/fonts.h"

namespace sledrun::ScreensArt {
namespace {

constexpr float kPi = 3.14159265f;

using Cache = std::map<std::string, std::shared_ptr<Texture>>;
Cache& TheCache() {
  static Cache cache;
  return cache;
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Coverage of a texel whose centre lies d texels outside the shape (negative: inside).
float Cover(float d) { return Clamp01(0.5f - d); }
float Len(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Straight-alpha "over"; a fully clear result keeps the upper colour, so filtering shows no dark fringe.
Rgba Over(Rgba top, Rgba bottom) {
  // An opaque top, or a clear one over an opaque bottom, is what the general case works out bit for
  // bit (x * 1, x * 0 + y and x / 1 are exact), without its three divisions: most texels are one of these.
  if (top.a == 1) return top;
  if (top.a == 0 && bottom.a == 1) return bottom;
  const float a = top.a + bottom.a * (1 - top.a);
  if (a <= 0) return {top.r, top.g, top.b, 0};
  auto mix = [&](float t, float b) { return (t * top.a + b * bottom.a * (1 - top.a)) / a; };
  return {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), a};
}

Rgba WithCover(Rgba c, float cover) { return {c.r, c.g, c.b, c.a * cover}; }
Rgba Mix(Rgba a, Rgba b, float t) {
  t = Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Distance from p to a box of half size `half` centred at c, corners rounded by r.
float BoxDistance(Vec2 p, Vec2 c, Vec2 half, float r) {
  r = std::min({r, half.x, half.y});
  const Vec2 q{std::fabs(p.x - c.x) - half.x + r, std::fabs(p.y - c.y) - half.y + r};
  const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
  return Len(outside) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a, ap = p - a;
  const float t = Clamp01((ap.x * ab.x + ap.y * ab.y) / std::max(1e-6f, ab.x * ab.x + ab.y * ab.y));
  return Len(ap - ab * t);
}

// Signed distance to a simple polygon (negative inside), by the edges and the even-odd rule.
float PolygonDistance(Vec2 p, std::span<const Vec2> poly) {
  float d = 1e9f;
  bool inside = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Vec2 a = poly[i], b = poly[j];
    d = std::min(d, SegmentDistance(p, a, b));
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside ? -d : d;
}

// Distance to the ring of radius r around c, limited to the angles a0..a1 (degrees, counter-clockwise
// from +x, with y up); outside the span, the distance to the nearer end.
float ArcDistance(Vec2 p, Vec2 c, float r, float a0, float a1) {
  const Vec2 v = p - c;
  float a = std::atan2(v.y, v.x) * 180 / kPi;
  while (a < a0) a += 360;
  if (a <= a1) return std::fabs(Len(v) - r);
  auto end = [&](float deg) { return c + Vec2{std::cos(deg * kPi / 180), std::sin(deg * kPi / 180)} * r; };
  return std::min(Len(p - end(a0)), Len(p - end(a1)));
}

uint32_t Byte(float v) { return static_cast<uint32_t>(Clamp01(v) * 255.0f + 0.5f); }
// The pictures are painted as the bytes the renderer uploads, so that nothing turns them round after.
using Order = Texture::UploadOrder;
uint32_t Pack(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  return r << Order::kRed | g << Order::kGreen | b << Order::kBlue | a << Order::kAlpha;
}
uint32_t Pack(Rgba c) { return Pack(Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)); }
uint32_t AlphaOnly(float a) { return Byte(a) << Order::kAlpha; }

// Rounding in the distances, which are exact only to a float's precision.
constexpr float kDistanceSlack = 0.01f;

// A distance moves at most a texel a texel, so the texels after one whose distance d lies at least
// edge beyond the soft edge (|d| >= edge) are as wholly in or out as it is, this many of them.
int SureTexels(float d, float edge) { return std::max(0, static_cast<int>(std::fabs(d) - edge - kDistanceSlack)); }

template <class Shade>
std::vector<uint32_t> PaintTexels(int w, int h, Shade shade) {
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) pixels[static_cast<size_t>(y) * w + x] = Pack(shade(Vec2{x + 0.5f, y + 0.5f}));
  return pixels;
}

// Cover(distance) of every texel of a w x h picture, row by row. A distance moves at most a texel a
// texel, so a tile whose centre lies farther from the shape's edge than its texels lie from that centre
// is wholly in or wholly out: one distance for the tile instead of one a texel, the same coverage. Along
// a row of a tile the edge crosses, a texel far from the edge vouches the same way for the next few.
template <class Distance>
std::vector<float> CoverageOf(int w, int h, Distance distance) {
  constexpr int kTile = 8;
  std::vector<float> cover(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int ty = 0; ty < h; ty += kTile)
    for (int tx = 0; tx < w; tx += kTile) {
      const int x1 = std::min(tx + kTile, w), y1 = std::min(ty + kTile, h);
      const float reach = Len({(x1 - tx - 1) * 0.5f, (y1 - ty - 1) * 0.5f}) + 0.5f + kDistanceSlack;
      const float d = distance(Vec2{(tx + x1) * 0.5f, (ty + y1) * 0.5f});
      if (std::fabs(d) >= reach) {
        for (int y = ty; y < y1; ++y)
          std::fill_n(&cover[static_cast<size_t>(y) * w + tx], x1 - tx, d > 0 ? 0.0f : 1.0f);
        continue;
      }
      for (int y = ty; y < y1; ++y) {
        float* row = &cover[static_cast<size_t>(y) * w];
        for (int x = tx; x < x1;) {
          const float dx = distance(Vec2{x + 0.5f, y + 0.5f});
          const float c = Cover(dx);
          const int end = std::min(x1, x + 1 + SureTexels(dx, 0.5f));
          std::fill(row + x, row + end, c);
          x = end;
        }
      }
    }
  return cover;
}

// A picture the first frame shows, painted on the workers that start at once while the rest of the
// scene is built; the first frame's drawing waits for any picture not done yet, or paints it itself.
template <class Texels>
std::shared_ptr<Texture> PaintSoon(int w, int h, Texels texels) {
  auto picture = Texture::DeferredInUploadOrder(w, h, std::move(texels));
  MakeSoonInBackground([picture] { picture->Make(); });
  return picture;
}

template <class Make>
std::shared_ptr<Texture> Cached(const std::string& key, Make make) {
  Cache& cache = TheCache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  std::shared_ptr<Texture> t = make();
  if (t) cache.emplace(key, t);
  return t;
}

std::string Key(Rgba c) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.3f,%.3f,%.3f,%.3f", c.r, c.g, c.b, c.a);
  return buf;
}

// A rectangle of texels, x0..x1 by y0..y1 (the ends not in it); empty until a texel is added.
struct Box2i {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  void Add(int x, int y) {
    if (empty()) {
      *this = {x, y, x + 1, y + 1};
      return;
    }
    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x + 1), y1 = std::max(y1, y + 1);
  }
  Box2i Grown(int by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
  Box2i Moved(int dx, int dy) const { return {x0 + dx, y0 + dy, x1 + dx, y1 + dy}; }
  Box2i Within(int lx, int ly, int hx, int hy) const {
    return {std::max(x0, lx), std::max(y0, ly), std::min(x1, hx), std::min(y1, hy)};
  }
  Box2i Joined(const Box2i& o) const {
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
  }
};

std::array<Vec2, 10> Star(Vec2 c, float outer, float inner) {
  std::array<Vec2, 10> pts;
  for (int i = 0; i < 10; ++i) {
    const float a = -kPi / 2 + static_cast<float>(i) * kPi / 5;  // the first point straight up (y down)
    const float r = i % 2 == 0 ? outer : inner;
    pts[static_cast<size_t>(i)] = c + Vec2{std::cos(a), std::sin(a)} * r;
  }
  return pts;
}

}  // namespace

int BoxEnd(int w, int h, const BoxStyle& s) {
  const float r = std::min({s.radius, w / 2.0f, (h - s.lipHeight) / 2});
  const int end = static_cast<int>(std::ceil(r + s.rimWidth + 2));
  // A box lower than its lip has no face, and no ends to paint apart.
  return end > 0 && 2 * end + 2 < w ? end : 0;
}

std::shared_ptr<Texture> Box(int fullWidth, int h, const BoxStyle& s) {
  // Both ends as they would be painted at the full width, and the one colour of each row between them.
  const int end = BoxEnd(fullWidth, h, s);
  const int w = end > 0 ? 2 * end + 2 : fullWidth;
  const std::string key = "box" + std::to_string(w) + "x" + std::to_string(h) + Key(s.top) + Key(s.bottom) + Key(s.rim) +
                          Key(s.lip) + std::to_string(s.radius) + std::to_string(s.rimWidth) + std::to_string(s.lipHeight);
  return Cached(key, [&] {
    return PaintSoon(w, h, [w, h, s] {
      const float fw = static_cast<float>(w), fh = static_cast<float>(h);
      const float faceH = fh - s.lipHeight;
      // A texel's colour follows from its row's face colour and three coverages: of the rim, the face
      // and the box with its lip. Texels whose coverages are the row's middle's take its colour.
      struct Covers {
        float rim, face, base;
        bool operator==(const Covers&) const = default;
      };
      auto baseAt = [&](Vec2 p) { return BoxDistance(p, {fw / 2, fh / 2}, {fw / 2, fh / 2}, s.radius); };
      auto faceAt = [&](Vec2 p) { return BoxDistance(p, {fw / 2, faceH / 2}, {fw / 2, faceH / 2}, s.radius); };
      // The rim catches the light along the inside of the face's edge.
      auto coversOf = [&](float base, float face) {
        return Covers{Clamp01(face + s.rimWidth + 0.5f), Cover(face), Cover(base)};
      };
      auto shade = [&](const Covers& c, Rgba faceColor) {
        const Rgba lit = Over(WithCover(s.rim, c.rim), faceColor);
        return Pack(Over(WithCover(lit, c.face), WithCover(s.lip, c.base)));
      };
      // Between the corners a row is one colour; away from the rim, so is the row's middle between the
      // rounded ends: only the ends need the distances, and the right end is the left one mirrored.
      const float r = std::min({s.radius, fw / 2, faceH / 2});
      // Never below 0, which a box lower than its lip would give: the rows are painted from both ends.
      const int corner = std::clamp(static_cast<int>(std::ceil(r + s.rimWidth + 2)), 0, w / 2);
      const int rim = std::clamp(static_cast<int>(std::ceil(s.rimWidth + 2)), 0, w / 2);
      std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
      for (int y = 0; y < h; ++y) {
        const float py = y + 0.5f;
        const Rgba faceColor = Mix(s.top, s.bottom, py / std::max(1.0f, faceH));
        uint32_t* row = &pixels[static_cast<size_t>(y) * w];
        const bool plainRow = py > r + s.rimWidth + 2 && py < faceH - r - s.rimWidth - 2;
        const int end = plainRow ? rim : corner;
        const Vec2 centre{fw / 2, py};
        const Covers middle = coversOf(baseAt(centre), faceAt(centre));
        const uint32_t middleTexel = shade(middle, faceColor);
        std::fill(row + end, row + w - end, middleTexel);
        Covers last = middle;
        uint32_t lastTexel = middleTexel;
        for (int x = 0; x < end;) {
          const Vec2 p{x + 0.5f, py};
          const float base = baseAt(p), face = faceAt(p);
          const Covers c = coversOf(base, face);
          if (!(c == last)) {
            last = c;
            lastTexel = shade(c, faceColor);
          }
          // The texels after it that no coverage's soft edge can reach yet have the same three.
          const int sure = std::min({SureTexels(face + s.rimWidth, 0.5f), SureTexels(face, 0.5f), SureTexels(base, 0.5f)});
          for (const int next = std::min(end, x + 1 + sure); x < next; ++x) row[x] = row[w - 1 - x] = lastTexel;
        }
      }
    return pixels;
    });
  });
}

std::shared_ptr<Texture> Coin(int size) {
  return Cached("coin" + std::to_string(size), [&] { return PaintSoon(size, size, [size] {
    const float r = size * 0.5f;
    const Vec2 c{r, r};
    const Rgba edge{0.78f, 0.50f, 0.08f, 1}, faceTop{1.00f, 0.90f, 0.38f, 1}, faceBottom{0.98f, 0.70f, 0.16f, 1};
    const Rgba groove{0.86f, 0.58f, 0.10f, 1}, starTop{1.00f, 0.97f, 0.72f, 1}, starBottom{1.00f, 0.82f, 0.30f, 1};
    const std::array<Vec2, 10> star = Star(c, r * 0.48f, r * 0.21f);
    const std::vector<float> starCover = CoverageOf(size, size, [&](Vec2 p) { return PolygonDistance(p, star); });
    const uint32_t edgeColour = Pack({edge.r, edge.g, edge.b, 0});
    std::vector<uint32_t> pixels(static_cast<size_t>(size) * static_cast<size_t>(size));
    for (int y = 0; y < size; ++y) {
      // The face and the star shade from top to bottom: one colour each a row.
      const float t = (y + 0.5f) / static_cast<float>(size);
      const Rgba face = Mix(faceTop, faceBottom, t), star = Mix(starTop, starBottom, t);
      const uint32_t plainFace = Pack(face);
      for (int x = 0; x < size; ++x) {
        const Vec2 p{x + 0.5f, y + 0.5f};
        const size_t i = static_cast<size_t>(y) * size + x;
        const float centre = Len(p - c);
        const float d = centre - (r - 1);
        const float grooveCover = Cover(std::fabs(centre - r * 0.72f) - r * 0.035f);
        const float edgeCover = Clamp01(d + r * 0.12f + 0.5f);
        const float cover = Cover(d);
        // Where nothing lies over the face, "over" leaves it as it is.
        if (grooveCover == 0 && starCover[i] == 0 && edgeCover == 0 && cover == 1) {
          pixels[i] = plainFace;
          continue;
        }
        // The whole rim, and outside the coin, the opaque rim hides everything under it.
        if (edgeCover == 1) {
          pixels[i] = edgeColour | AlphaOnly(edge.a * cover);
          continue;
        }
        Rgba col = Over(WithCover(groove, grooveCover), face);
        col = Over(WithCover(star, starCover[i]), col);
        col = Over(WithCover(edge, edgeCover), col);
        pixels[i] = Pack(WithCover(col, cover));
      }
    }
    return pixels;
  }); });
}

std::shared_ptr<Texture> IconPicture(Icon icon, int size) {
  return Cached("icon" + std::to_string(static_cast<int>(icon)) + "_" + std::to_string(size), [&] { return PaintSoon(size, size, [icon, size] {
    const float s = static_cast<float>(size);
    auto at = [s](float x, float y) { return Vec2{x * s, y * s}; };  // fractions of the picture, y down
    const std::vector<float> cover = CoverageOf(size, size, [&](Vec2 p) {
      float d = 1e9f;
      switch (icon) {
        case Icon::Play: {
          const Vec2 tri[3] = {at(0.30f, 0.18f), at(0.82f, 0.50f), at(0.30f, 0.82f)};
          d = PolygonDistance(p, tri) - 0.03f * s;
          break;
        }
        case Icon::Pause:
          d = std::min(BoxDistance(p, at(0.35f, 0.5f), at(0.09f, 0.30f), 0.05f * s),
                       BoxDistance(p, at(0.65f, 0.5f), at(0.09f, 0.30f), 0.05f * s));
          break;
        case Icon::SoundOn:
        case Icon::SoundOff: {
          const Vec2 speaker[6] = {at(0.14f, 0.38f), at(0.30f, 0.38f), at(0.50f, 0.20f),
                                   at(0.50f, 0.80f), at(0.30f, 0.62f), at(0.14f, 0.62f)};
          d = PolygonDistance(p, speaker) - 0.02f * s;
          const float w = 0.035f * s;
          if (icon == Icon::SoundOn) {
            d = std::min(d, ArcDistance(p, at(0.50f, 0.5f), 0.16f * s, -45, 45) - w);
            d = std::min(d, ArcDistance(p, at(0.50f, 0.5f), 0.30f * s, -45, 45) - w);
          } else {
            d = std::min(d, SegmentDistance(p, at(0.62f, 0.38f), at(0.86f, 0.62f)) - w);
            d = std::min(d, SegmentDistance(p, at(0.62f, 0.62f), at(0.86f, 0.38f)) - w);
          }
          break;
        }
        case Icon::Padlock: {
          // A shackle over a rounded body with its keyhole cut out.
          const float stroke = 0.065f * s;
          d = ArcDistance(p, at(0.5f, 0.40f), 0.17f * s, 180, 360) - stroke;
          d = std::min(d, SegmentDistance(p, at(0.33f, 0.40f), at(0.33f, 0.52f)) - stroke);
          d = std::min(d, SegmentDistance(p, at(0.67f, 0.40f), at(0.67f, 0.52f)) - stroke);
          d = std::min(d, BoxDistance(p, at(0.5f, 0.68f), at(0.30f, 0.21f), 0.06f * s));
          const float keyhole = std::min(Len(p - at(0.5f, 0.64f)) - 0.065f * s,
                                         SegmentDistance(p, at(0.5f, 0.64f), at(0.5f, 0.78f)) - 0.028f * s);
          d = std::max(d, -keyhole);
          break;
        }
        case Icon::Fuel: {
          // A drop: round at the bottom, coming to a point at the top.
          const Vec2 tip[3] = {at(0.5f, 0.10f), at(0.29f, 0.52f), at(0.71f, 0.52f)};
          d = std::min(Len(p - at(0.5f, 0.60f)) - 0.23f * s, PolygonDistance(p, tip));
          break;
        }
        case Icon::Star: {
          const std::array<Vec2, 10> star = Star(at(0.5f, 0.53f), 0.46f * s, 0.20f * s);
          d = PolygonDistance(p, star) - 0.015f * s;
          break;
        }
        case Icon::Close: {
          const float w = 0.07f * s;
          d = std::min(SegmentDistance(p, at(0.27f, 0.27f), at(0.73f, 0.73f)) - w,
                       SegmentDistance(p, at(0.27f, 0.73f), at(0.73f, 0.27f)) - w);
          break;
        }
        case Icon::Restart: {
          // Most of a circle, and the arrowhead where it ends.
          d = ArcDistance(p, at(0.5f, 0.5f), 0.28f * s, -120, 170) - 0.055f * s;
          const Vec2 head[3] = {at(0.08f, 0.38f), at(0.36f, 0.38f), at(0.22f, 0.62f)};
          d = std::min(d, PolygonDistance(p, head));
          break;
        }
        case Icon::Prev:
        case Icon::Next: {
          // A thick chevron with round ends.
          const float x0 = icon == Icon::Next ? 0.38f : 0.62f, x1 = icon == Icon::Next ? 0.64f : 0.36f;
          const float stroke = 0.085f * s;
          d = std::min(SegmentDistance(p, at(x0, 0.22f), at(x1, 0.5f)), SegmentDistance(p, at(x1, 0.5f), at(x0, 0.78f))) -
              stroke;
          break;
        }
        case Icon::Flag: {
          // A pole with a flag flying from its top.
          d = SegmentDistance(p, at(0.3f, 0.12f), at(0.3f, 0.9f)) - 0.05f * s;
          const Vec2 cloth[4] = {at(0.3f, 0.12f), at(0.84f, 0.24f), at(0.3f, 0.5f), at(0.3f, 0.3f)};
          d = std::min(d, PolygonDistance(p, cloth));
          break;
        }
        case Icon::Dot:
          d = Len(p - at(0.5f, 0.5f)) - 0.42f * s;
          break;
      }
      return d;
    });
    std::vector<uint32_t> pixels(cover.size());
    const uint32_t white = Pack({1, 1, 1, 0});
    for (size_t i = 0; i < cover.size(); ++i) pixels[i] = white | AlphaOnly(cover[i]);
    return pixels;
  }); });
}

namespace {

// p in the frame of a thing at c turned by deg (counter-clockwise on screen, where y runs down).
Vec2 Local(Vec2 p, Vec2 c, float deg) {
  const float a = deg * kPi / 180, co = std::cos(a), si = std::sin(a);
  const Vec2 v = p - c;
  return {v.x * co - v.y * si, v.x * si + v.y * co};
}

// The sled seen from the side, k texels a unit, its runner's middle at the origin: the seat, two
// struts and the runner curling up at the front (+x).
float SledDistance(Vec2 q, float k) {
  float d = BoxDistance(q, {-0.05f * k, -0.42f * k}, {0.62f * k, 0.12f * k}, 0.08f * k);
  const float stroke = 0.06f * k;
  d = std::min(d, SegmentDistance(q, {-0.75f * k, 0}, {0.55f * k, 0}) - stroke);
  d = std::min(d, ArcDistance(q, {0.55f * k, -0.22f * k}, 0.22f * k, -90, 90) - stroke);
  d = std::min(d, SegmentDistance(q, {-0.40f * k, 0}, {-0.40f * k, -0.35f * k}) - stroke);
  d = std::min(d, SegmentDistance(q, {0.25f * k, 0}, {0.25f * k, -0.35f * k}) - stroke);
  return d;
}

// The propeller plane from the side, nose at +x: the body, the wing, the tail fin and the spinning
// propeller's blur.
float PlaneDistance(Vec2 q, float k) {
  const Vec2 body[6] = {{-0.95f * k, -0.10f * k}, {0.55f * k, -0.22f * k}, {0.75f * k, -0.10f * k},
                        {0.75f * k, 0.12f * k},   {0.45f * k, 0.22f * k},  {-0.95f * k, 0.05f * k}};
  float d = PolygonDistance(q, body) - 0.03f * k;
  d = std::min(d, BoxDistance(q, {0.05f * k, 0.02f * k}, {0.42f * k, 0.06f * k}, 0.05f * k));
  const Vec2 fin[3] = {{-0.95f * k, -0.08f * k}, {-0.70f * k, -0.10f * k}, {-0.92f * k, -0.48f * k}};
  d = std::min(d, PolygonDistance(q, fin) - 0.03f * k);
  d = std::min(d, BoxDistance(q, {0.82f * k, 0}, {0.04f * k, 0.45f * k}, 0.04f * k));
  return d;
}

std::vector<uint32_t> LessonTexels(Lesson lesson, int w, int h) {
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  auto at = [&](float x, float y) { return Vec2{x * fw, y * fh}; };  // fractions of the picture, y down
  const float k = 0.22f * fh;                                         // one sled length
  const Rgba snowTop{0.97f, 0.99f, 1.0f, 1}, snowBottom{0.74f, 0.84f, 0.97f, 1};
  const Rgba sled{0.95f, 0.42f, 0.14f, 1}, plane{0.98f, 0.80f, 0.26f, 1}, outline{0.10f, 0.13f, 0.26f, 1};
  const Rgba trail{1, 1, 1, 0.85f}, finger{1.0f, 0.82f, 0.30f, 1};
  // A bank of snow with rounded ends, and for the jump the stone on it.
  const Vec2 bank = at(0.5f, 0.88f), bankHalf = at(0.47f, 0.09f);
  const Vec2 stone = at(0.52f, 0.80f);
  // Where the thing flies, and how it is turned.
  Vec2 c;
  float deg = 0;
  switch (lesson) {
    case Lesson::Jump: c = at(0.45f, 0.40f), deg = 8; break;
    case Lesson::Backflip: c = at(0.45f, 0.46f), deg = 150; break;
    case Lesson::Plane: c = at(0.45f, 0.44f), deg = 20; break;
  }
  // The tap or hold, a fingertip with rings around it at the right.
  const Vec2 tap = at(0.84f, 0.40f);
  // The path behind it: dots for the jump's arc, a turning arrow for the flip, a climbing line for
  // the plane.
  auto pathDistance = [&](Vec2 p) {
    float path = 1e9f;
    if (lesson == Lesson::Jump) {
      for (int i = 0; i < 6; ++i) {
        const float t = static_cast<float>(i) / 6.0f;
        const Vec2 d = at(0.08f + 0.32f * t, 0.76f - 0.62f * t + 0.30f * t * t);
        path = std::min(path, Len(p - d) - 0.022f * fh);
      }
    } else if (lesson == Lesson::Backflip) {
      // Over the top from the tail to the nose's side and down: the way a backflip turns.
      path = ArcDistance(p, c, 1.3f * k, 190, 350) - 0.025f * fh;
      const Vec2 tip = c + Vec2{std::cos(190 * kPi / 180), std::sin(190 * kPi / 180)} * (1.3f * k);
      const Vec2 head[3] = {tip + Vec2{-0.09f * fh, 0.02f * fh}, tip + Vec2{0.07f * fh, -0.03f * fh},
                            tip + Vec2{0.03f * fh, 0.13f * fh}};
      path = std::min(path, PolygonDistance(p, head));
    } else {
      for (int i = 0; i < 5; ++i) {
        const float t = static_cast<float>(i) / 5.0f;
        const Vec2 a = at(0.06f + 0.22f * t, 0.74f - 0.18f * t), b = at(0.09f + 0.22f * t, 0.74f - 0.18f * t - 0.024f);
        path = std::min(path, SegmentDistance(p, a, b) - 0.018f * fh);
      }
    }
    return path;
  };
  // The rider's craft, dark-edged like the riders on the road; the plane is drawn larger: from the
  // side it is slimmer than the sled.
  auto bodyDistance = [&](Vec2 p) {
    const Vec2 q = Local(p, c, deg);
    return lesson == Lesson::Plane ? PlaneDistance(q, 1.4f * k) : SledDistance(q, k);
  };
  // The shapes whose distances cost the most, covered a tile at a time where a tile is wholly in or out.
  const std::vector<float> pathCover = CoverageOf(w, h, pathDistance);
  const std::vector<float> outlineCover = CoverageOf(w, h, [&](Vec2 p) { return bodyDistance(p) - 0.035f * fh; });
  const std::vector<float> bodyCover = CoverageOf(w, h, bodyDistance);
  return PaintTexels(w, h, [&](Vec2 p) {
    Rgba col{snowTop.r, snowTop.g, snowTop.b, 0};
    const float g = BoxDistance(p, bank, bankHalf, bankHalf.y);
    col = Over(WithCover(Mix(snowTop, snowBottom, (p.y - bank.y + bankHalf.y) / (2 * bankHalf.y)), Cover(g)), col);
    if (lesson == Lesson::Jump) {
      const float rock = std::max(Len(p - stone) - 0.11f * fh, p.y - bank.y + bankHalf.y);
      col = Over(WithCover(outline, Cover(rock - 0.02f * fh)), col);
      col = Over(WithCover(Mix({0.62f, 0.66f, 0.74f, 1}, {0.42f, 0.46f, 0.56f, 1}, (p.y - stone.y + 0.11f * fh) / (0.11f * fh)),
                           Cover(rock)),
                 col);
    }
    const size_t i = static_cast<size_t>(p.y) * static_cast<size_t>(w) + static_cast<size_t>(p.x);
    col = Over(WithCover(trail, pathCover[i]), col);
    col = Over(WithCover(outline, outlineCover[i]), col);
    col = Over(WithCover(lesson == Lesson::Plane ? plane : sled, bodyCover[i]), col);
    // A tap is one ring; a hold keeps two and fills the fingertip's disc.
    const float r = Len(p - tap);
    float mark = std::fabs(r - 0.20f * fh) - 0.016f * fh;
    if (lesson != Lesson::Jump) mark = std::min(mark, std::fabs(r - 0.29f * fh) - 0.012f * fh);
    col = Over(WithCover({1, 1, 1, 0.9f}, Cover(mark)), col);
    col = Over(WithCover(outline, Cover(r - 0.125f * fh)), col);
    col = Over(WithCover(finger, Cover(r - 0.10f * fh)), col);
    return col;
  });
}

}  // namespace

std::shared_ptr<Texture> LessonPicture(Lesson lesson, int w, int h) {
  return Cached("lesson" + std::to_string(static_cast<int>(lesson)) + "_" + std::to_string(w) + "x" + std::to_string(h), [&] {
    // A tooltip shows seconds into a first ride at the earliest: painted behind the first frame.
    auto picture = Texture::DeferredInUploadOrder(w, h, [lesson, w, h] { return LessonTexels(lesson, w, h); });
    AddToBacklog([picture] { picture->Make(); });
    return picture;
  });
}

std::shared_ptr<Texture> Lettering(Fonts& fonts, const std::string& wording, int pixelSize) {
  return Cached("letters" + std::to_string(pixelSize) + wording, [&]() -> std::shared_ptr<Texture> {
    // The glyphs here, as the font service is this thread's; the outline and the shadow, the bulk of
    // the work, beside the rest of the scene's building.
    std::optional<GlyphImage> glyphs = fonts.Rasterise(wording, FontStyle::Bold, pixelSize);
    if (!glyphs) return nullptr;
    const int outline = std::max(2, pixelSize / 16), drop = std::max(2, pixelSize / 18), blur = std::max(1, pixelSize / 24);
    const int pad = outline + drop + 2 * blur + 2;
    const int w = glyphs->width + 2 * pad, h = glyphs->height + 2 * pad;
    return PaintSoon(w, h, [glyphs = std::move(*glyphs), outline, drop, blur, pad, w, h] {
      const int gw = glyphs.width, gh = glyphs.height;
      const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
      const Rgba fillTop{1, 1, 1, 1}, fillBottom{0.86f, 0.90f, 1.0f, 1};
      const Rgba rim{0.10f, 0.13f, 0.26f, 1}, shade{0.02f, 0.03f, 0.08f, 0.5f};
      const uint32_t clear = Pack(WithCover(rim, 0)), solidRim = Pack(rim);
      std::vector<float> letters(n, 0), dist(n, 1e6f);
      // Where the letters lie: the outline, the shadow and so every texel not clear lie within reach of it.
      Box2i ink;
      for (int y = 0; y < gh; ++y)
        for (int x = 0; x < gw; ++x)
          if (const uint32_t a = glyphs.texels[static_cast<size_t>(y) * gw + x] & 0xFF) {
            const size_t i = static_cast<size_t>(y + pad) * w + x + pad;
            letters[i] = a / 255.0f;
            if (letters[i] >= 0.5f) dist[i] = 0;
            ink.Add(x + pad, y + pad);
          }
      if (ink.empty()) return std::vector<uint32_t>(n, clear);
      // Distance to the letters (chamfer 3-4 in two sweeps), for an outline of even width. The border
      // rows and columns stay far: the letters never reach into the padding. A texel the outline
      // touches lies at most the outline's width from a letter, and so does every texel on the way
      // its distance came by: the sweeps need not go farther out than that.
      const Box2i near = ink.Grown(outline + 2).Within(1, 1, w - 1, h - 1);
      constexpr float kDiag = 1.4142f;
      float* d = dist.data();
      for (int y = near.y0; y < near.y1; ++y)
        for (int x = near.x0; x < near.x1; ++x) {
          float* p = d + static_cast<size_t>(y) * w + x;
          *p = std::min(std::min(std::min(*p, p[-1] + 1), std::min(p[-w] + 1, p[-w - 1] + kDiag)), p[-w + 1] + kDiag);
        }
      // The second sweep leaves each distance final as it passes, so the ring is made on the way, and
      // the shadow's copy of it, moved down: the outlined letters, softened later by two passes of a
      // running box blur. Farther out than the sweeps the outline adds nothing to the letters, which
      // lie within them: there both are clear.
      std::vector<float> ring(n, 0), shadow(n, 0), tmp(n, 0);
      for (int y = near.y1 - 1; y >= near.y0; --y)
        for (int x = near.x1 - 1; x >= near.x0; --x) {
          const size_t i = static_cast<size_t>(y) * w + x;
          float* p = d + i;
          *p = std::min(std::min(std::min(*p, p[1] + 1), std::min(p[w] + 1, p[w + 1] + kDiag)), p[w - 1] + kDiag);
          ring[i] = std::max(letters[i], Clamp01(outline + 0.5f - *p));
          if (y + drop < h) shadow[i + static_cast<size_t>(drop) * w] = ring[i];
        }
      // Before the shadow's reach (left of it, above it) the running sums are exactly 0; past it the
      // whole picture's passes would leave only rounding dust, far below the clear texels' threshold:
      // the passes cover the reach and a margin as wide again for that dust, not the whole picture.
      const Box2i blurred = near.Moved(0, drop).Grown(2 * (2 * blur + 1)).Within(0, 0, w, h);
      const float norm = 1.0f / static_cast<float>(2 * blur + 1);
      std::vector<float> columnSums(static_cast<size_t>(w));
      for (int pass = 0; pass < 2; ++pass) {
        for (int y = blurred.y0; y < blurred.y1; ++y) {
          const float* src = shadow.data() + static_cast<size_t>(y) * w;
          float* dst = tmp.data() + static_cast<size_t>(y) * w;
          float sum = 0;
          for (int k = -blur; k <= blur; ++k) sum += src[std::clamp(blurred.x0 + k, 0, w - 1)];
          // Away from the picture's sides the window needs no clamping.
          const int inner0 = std::clamp(blur, blurred.x0, blurred.x1), inner1 = std::clamp(w - blur - 2, inner0, blurred.x1);
          int x = blurred.x0;
          for (; x < inner0; ++x) {
            dst[x] = sum * norm;
            sum += src[std::min(x + blur + 1, w - 1)] - src[std::max(x - blur, 0)];
          }
          for (; x < inner1; ++x) {
            dst[x] = sum * norm;
            sum += src[x + blur + 1] - src[x - blur];
          }
          for (; x < blurred.x1; ++x) {
            dst[x] = sum * norm;
            sum += src[std::min(x + blur + 1, w - 1)] - src[std::max(x - blur, 0)];
          }
        }
        // Each column's running sum as a column at a time would make it, a row at a time.
        for (int x = blurred.x0; x < blurred.x1; ++x) {
          float sum = 0;
          for (int k = -blur; k <= blur; ++k) sum += tmp[static_cast<size_t>(std::clamp(blurred.y0 + k, 0, h - 1)) * w + x];
          columnSums[static_cast<size_t>(x)] = sum;
        }
        for (int y = blurred.y0; y < blurred.y1; ++y) {
          float* out = shadow.data() + static_cast<size_t>(y) * w;
          const float* in = tmp.data() + static_cast<size_t>(std::min(y + blur + 1, h - 1)) * w;
          const float* gone = tmp.data() + static_cast<size_t>(std::max(y - blur, 0)) * w;
          for (int x = blurred.x0; x < blurred.x1; ++x) {
            float& sum = columnSums[static_cast<size_t>(x)];
            out[x] = sum * norm;
            sum += in[x] - gone[x];
          }
        }
      }
      std::vector<uint32_t> pixels(n, clear);
      // Under the shadow alone both clear layers' "over" come down to the shadow's colour times its
      // alpha over its alpha (x * 0 + y and y * 1 are exact): the same floats with a third of the work.
      auto shadowOnly = [&](float cover) {
        const float a = shade.a * cover;
        auto channel = [a](float c) { return Byte(c * a / a * a / a); };
        return Pack(channel(shade.r), channel(shade.g), channel(shade.b), Byte(a));
      };
      const Box2i painted = near.Joined(blurred);
      for (int y = painted.y0; y < painted.y1; ++y) {
        const Rgba fill = Mix(fillTop, fillBottom, static_cast<float>(y - pad) / std::max(1, gh));
        // An opaque layer hides what lies under it exactly ("over" with an alpha of 1 gives the upper
        // colour bit for bit), so the inside of a letter is the row's fill and a whole rim is the rim.
        const uint32_t solidFill = Pack(fill);
        for (int x = painted.x0; x < painted.x1; ++x) {
          const size_t i = static_cast<size_t>(y) * w + x;
          if (letters[i] >= 1) {
            pixels[i] = solidFill;
          } else if (ring[i] <= 0 && shadow[i] <= 0.002f) {
            pixels[i] = clear;
          } else if (letters[i] <= 0 && ring[i] >= 1) {
            pixels[i] = solidRim;
          } else if (ring[i] <= 0) {
            pixels[i] = shadowOnly(shadow[i]);
          } else {
            pixels[i] = Pack(Over(WithCover(fill, letters[i]), Over(WithCover(rim, ring[i]), WithCover(shade, shadow[i]))));
          }
        }
      }
      return pixels;
    });
  });
}

}  // namespace sledrun::ScreensArt
