// SVG and PNG from the icon's coloured triangles; the PNGs come from our own rasteriser so that the
// build needs no display.
#include "app/icon_files.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "content/icon_art.h"
#include "platform/sdl/sdl_png.h"

namespace sledrun {
namespace {

// The count applies in both directions, so a pixel averages 16 samples and the working buffer
// grows with its square: a 512 pixel icon is drawn on a 2048 x 2048 grid.
constexpr int kSamples = 4;  // per pixel side

// A colour that changes linearly across the picture: c(p) = base + gx * p.x + gy * p.y, per channel.
struct Field {
  float base[4], gx[4], gy[4];
};

// Solves for the plane through the three corner values, channel by channel, by Cramer's rule. The
// corners must not lie on one line, since det is divided by; their winding does not matter, as its
// sign cancels. With corners (0,0), (10,0), (0,10) and red 0, 1, 0, det is 100, gx is 0.1, and gy
// and base are 0.
Field FieldOf(const Vec2 p[3], const Rgba c[3]) {
  Field f{};
  const float det = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
  const float v[3][4] = {{c[0].r, c[0].g, c[0].b, c[0].a}, {c[1].r, c[1].g, c[1].b, c[1].a}, {c[2].r, c[2].g, c[2].b, c[2].a}};
  for (int k = 0; k < 4; ++k) {
    const float d1 = v[1][k] - v[0][k], d2 = v[2][k] - v[0][k];
    f.gx[k] = (d1 * (p[2].y - p[0].y) - d2 * (p[1].y - p[0].y)) / det;
    f.gy[k] = (d2 * (p[1].x - p[0].x) - d1 * (p[2].x - p[0].x)) / det;
    f.base[k] = v[0][k] - f.gx[k] * p[0].x - f.gy[k] * p[0].y;
  }
  return f;
}

// Whether a triangle's corners take the colours the field gives them, within what a byte can tell.
bool Fits(const Field& f, const Vec2 p[3], const Rgba c[3]) {
  // Both the field and the triangle's own colouring are linear, so agreement at the corners means
  // agreement everywhere inside.
  for (int i = 0; i < 3; ++i) {
    const float v[4] = {c[i].r, c[i].g, c[i].b, c[i].a};
    for (int k = 0; k < 4; ++k)
      if (std::abs(f.base[k] + f.gx[k] * p[i].x + f.gy[k] * p[i].y - v[k]) > 0.5f / 255) return false;
  }
  return true;
}

// Flat when it changes by less than a byte's step across the whole picture.
bool Flat(const Field& f, float size) {
  // The sum of both slopes times size bounds the change between any two points of the picture, so
  // the answer holds wherever the run lies.
  for (int k = 0; k < 4; ++k)
    if ((std::abs(f.gx[k]) + std::abs(f.gy[k])) * size > 0.5f / 255) return false;
  return true;
}

// Clamped because rounding, or a point outside the triangle the field was solved from, can give a
// value just beyond 0 to 1.
Rgba At(const Field& f, Vec2 p) {
  float v[4];
  for (int k = 0; k < 4; ++k) v[k] = std::clamp(f.base[k] + f.gx[k] * p.x + f.gy[k] * p.y, 0.0f, 1.0f);
  return {v[0], v[1], v[2], v[3]};
}

// printf into a string: the SVG is a few hundred short formatted pieces.
template <class... Args>
std::string Format(const char* format, Args... args) {
  char out[512];
  // snprintf returns the length it wanted to write, or a negative number on error. The clamp turns
  // an error into an empty string and an overlong result into its first 511 characters, so text
  // without a bound, such as path data, must be appended piece by piece.
  const int n = std::snprintf(out, sizeof out, format, args...);
  return std::string(out, static_cast<size_t>(std::clamp(n, 0, static_cast<int>(sizeof out) - 1)));
}

// Clamping first keeps the result within 0 to 255, which Hex needs for its two digits and the
// rasteriser for its cast to a byte. Halves round up: 0.5 gives 127.5, then 128.
int Byte(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

std::string Hex(const Rgba& c) { return Format("#%02x%02x%02x", Byte(c.r), Byte(c.g), Byte(c.b)); }

}  // namespace

std::string IconSvg(const Mesh& art, int size) {
  const float s = static_cast<float>(size);
  std::string out = Format(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\">\n",
      size, size, size, size);
  // A run of triangles under one colour field is one path, so no seam shows between them.
  std::string path;
  std::vector<Vec2> runPoints;
  Field field{};
  int gradients = 0;
  // Writes the collected run as one path and empties it for the next. The gradient, if one is
  // needed, goes into out before the path that refers to it.
  auto flush = [&] {
    if (path.empty()) return;
    std::string fill;
    if (Flat(field, s)) {
      const Rgba c = At(field, runPoints.front());
      fill = c.a < 1 ? Format("fill=\"%s\" fill-opacity=\"%.2f\"", Hex(c).c_str(), c.a) : Format("fill=\"%s\"", Hex(c).c_str());
    } else {
      // Along the field's steepest direction, from the run's first point to its last along it.
      Vec2 d{0, 0};
      // Channels may rise in opposite directions, so a slope pointing against the sum is
      // subtracted. With red at +0.1 and blue at -0.1 along x, d becomes 0.2 instead of cancelling
      // to zero.
      for (int k = 0; k < 4; ++k) {
        const Vec2 g{field.gx[k], field.gy[k]};
        d = (d.x * g.x + d.y * g.y < 0) ? d - g : d + g;
      }
      const float len = std::sqrt(d.x * d.x + d.y * d.y);
      // len is not zero here: Flat has found at least one channel with a slope, and adding the
      // others this way never shortens d.
      d = d * (1 / len);
      auto along = [&](Vec2 p) { return p.x * d.x + p.y * d.y; };
      auto [lo, hi] = std::minmax_element(runPoints.begin(), runPoints.end(),
                                          [&](Vec2 a, Vec2 b) { return along(a) < along(b); });
      // b is the last point projected onto the line through a along d. Using that point itself
      // would tilt the gradient, whose colour is constant across its axis.
      const Vec2 a = *lo, b = a + d * (along(*hi) - along(*lo));
      const Rgba ca = At(field, *lo), cb = At(field, *hi);
      const int id = gradients++;
      out += Format(
          "<linearGradient id=\"g%d\" gradientUnits=\"userSpaceOnUse\" x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\">"
          "<stop offset=\"0\" stop-color=\"%s\" stop-opacity=\"%.2f\"/><stop offset=\"1\" stop-color=\"%s\" "
          "stop-opacity=\"%.2f\"/></linearGradient>\n",
          id, a.x, a.y, b.x, b.y, Hex(ca).c_str(), ca.a, Hex(cb).c_str(), cb.a);
      fill = Format("fill=\"url(#g%d)\"", id);
    }
    out += "<path ";
    out += fill;
    out += " d=\"";
    out += path;
    out += "\"/>\n";
    path.clear();
    runPoints.clear();
  };
  for (size_t t = 0; t + 2 < art.triangles.size(); t += 3) {
    Vec2 p[3];
    Rgba c[3];
    for (int k = 0; k < 3; ++k) {
      const auto i = static_cast<size_t>(art.triangles[t + static_cast<size_t>(k)]);
      // The art's y runs upward from 0 to 1 and SVG's runs downward: at size 512, y = 0.25 lands
      // at 384.
      p[k] = {art.vertices[i].x * s, (1 - art.vertices[i].y) * s};
      c[k] = art.colors[i];
    }
    // Only neighbours in the list are merged, so the drawing order stays intact. The flush leaves
    // path empty, which makes the next line take this triangle's field for the new run.
    if (!path.empty() && !Fits(field, p, c)) flush();
    if (path.empty()) field = FieldOf(p, c);
    for (int k = 0; k < 3; ++k) {
      path += Format("%s%.2f %.2f", k == 0 ? "M" : "L", p[k].x, p[k].y);
      runPoints.push_back(p[k]);
    }
    path += "Z";
  }
  // The last run has no later triangle to end it.
  flush();
  out += "</svg>\n";
  return out;
}

std::vector<uint8_t> RasterizeIcon(const Mesh& art, int size) {
  const int n = size * kSamples;
  // Premultiplied samples, blended in drawing order.
  std::vector<Rgba> samples(static_cast<size_t>(n) * static_cast<size_t>(n), Rgba{0, 0, 0, 0});
  for (size_t t = 0; t + 2 < art.triangles.size(); t += 3) {
    Vec2 p[3];
    Rgba c[3];
    for (int k = 0; k < 3; ++k) {
      const auto i = static_cast<size_t>(art.triangles[t + static_cast<size_t>(k)]);
      p[k] = {art.vertices[i].x * static_cast<float>(n), (1 - art.vertices[i].y) * static_cast<float>(n)};
      c[k] = art.colors[i];
    }
    // Twice the signed area. Dividing the edge values by it makes the weights positive inside for
    // either winding, and slivers are skipped before that division.
    const float area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x);
    if (std::abs(area) < 1e-12f) continue;
    // The bounding box is cut to the grid, so art reaching past the picture is cropped instead of
    // indexing outside samples.
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({p[0].x, p[1].x, p[2].x}))));
    const int x1 = std::min(n - 1, static_cast<int>(std::ceil(std::max({p[0].x, p[1].x, p[2].x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({p[0].y, p[1].y, p[2].y}))));
    const int y1 = std::min(n - 1, static_cast<int>(std::ceil(std::max({p[0].y, p[1].y, p[2].y}))));
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        const Vec2 q{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
        // The three results are the corners' barycentric weights and add up to 1.
        auto edge = [&](Vec2 a, Vec2 b) { return ((b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x)) / area; };
        const float w0 = edge(p[1], p[2]), w1 = edge(p[2], p[0]), w2 = edge(p[0], p[1]);
        // Half-open on one side so that a shared edge's samples belong to one triangle only.
        if (w0 < 0 || w1 < 0 || w2 < 0 || (w0 == 0 && w1 == 0)) continue;
        const Rgba col{c[0].r * w0 + c[1].r * w1 + c[2].r * w2, c[0].g * w0 + c[1].g * w1 + c[2].g * w2,
                       c[0].b * w0 + c[1].b * w1 + c[2].b * w2, c[0].a * w0 + c[1].a * w1 + c[2].a * w2};
        Rgba& d = samples[static_cast<size_t>(y) * static_cast<size_t>(n) + static_cast<size_t>(x)];
        // Source-over blending: the share of the earlier colour that still shows through.
        const float k = 1 - col.a;
        d = {col.r * col.a + d.r * k, col.g * col.a + d.g * k, col.b * col.a + d.b * k, col.a + d.a * k};
      }
    }
  }
  std::vector<uint8_t> out(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      Rgba sum{0, 0, 0, 0};
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const Rgba& s = samples[static_cast<size_t>(y * kSamples + sy) * static_cast<size_t>(n) +
                                  static_cast<size_t>(x * kSamples + sx)];
          sum = {sum.r + s.r, sum.g + s.g, sum.b + s.b, sum.a + s.a};
        }
      }
      const float m = 1.0f / (kSamples * kSamples);
      // Averaging premultiplied values keeps empty samples from darkening an edge. With 4 of 16
      // samples opaque red, a is 0.25 and red is 4 / 16 / 0.25 = 1, so the pixel stores red 255
      // with alpha 64.
      const float a = sum.a * m;
      uint8_t* px = &out[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4];
      // Back from premultiplied: the file stores plain colour with its coverage as alpha.
      px[0] = static_cast<uint8_t>(Byte(a > 0 ? sum.r * m / a : 0));
      px[1] = static_cast<uint8_t>(Byte(a > 0 ? sum.g * m / a : 0));
      px[2] = static_cast<uint8_t>(Byte(a > 0 ? sum.b * m / a : 0));
      px[3] = static_cast<uint8_t>(Byte(a));
    }
  }
  return out;
}

// Stops at the first failure and leaves the files already written. The folder must exist, as
// nothing here creates it.
bool WriteIconFiles(const std::string& folder) {
  const std::shared_ptr<Mesh> art = IconMesh();
  const std::string svgPath = folder + "/sledrun.svg";
  std::ofstream svg(svgPath, std::ios::binary);
  svg << IconSvg(*art, 512);
  // Flushing before the test brings out write errors still held in the buffer; a failed open shows
  // here too.
  if (!svg.flush()) {
    std::fprintf(stderr, "sledrun-icon: cannot write %s\n", svgPath.c_str());
    return false;
  }
  for (int size : kIconSizes) {
    const std::string png = folder + "/sledrun-" + std::to_string(size) + ".png";
    if (!WritePngFile(png, RasterizeIcon(*art, size), size, size)) {
      std::fprintf(stderr, "sledrun-icon: cannot write %s\n", png.c_str());
      return false;
    }
  }
  return true;
}

}  // namespace sledrun
