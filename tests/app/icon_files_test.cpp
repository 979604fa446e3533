// The icon files: the rasteriser's coverage and colours on small fixtures, the SVG's paths and
// gradients, and the game's icon itself (inside its rounded square, showing rider 0's coat).
#include "app/icon_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "content/icon_art.h"
#include "content/rider_templates.h"

namespace sledrun {
namespace {

struct Px {
  int r, g, b, a;
};

Px PixelAt(const std::vector<uint8_t>& rgba, int size, int x, int yFromTop) {
  const size_t i = (static_cast<size_t>(yFromTop) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

long Count(const std::string& text, const std::string& what) {
  long n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

Mesh Triangles(std::initializer_list<std::pair<Vec2, Rgba>> corners) {
  Mesh m;
  for (const auto& [p, c] : corners) {
    m.triangles.push_back(static_cast<int>(m.vertices.size()));
    m.vertices.push_back({p.x, p.y, 0});
    m.colors.push_back(c);
  }
  return m;
}

constexpr Rgba kRed{1, 0, 0, 1};
constexpr Rgba kBlue{0, 0, 1, 1};

TEST(IconRaster, ATriangleCoversItsHalfAndEdgePixelsPartly) {
  // The lower-left half of the square, y up.
  const Mesh m = Triangles({{{0, 0}, kRed}, {{1, 0}, kRed}, {{0, 1}, kRed}});
  const auto px = RasterizeIcon(m, 8);
  const Px inside = PixelAt(px, 8, 1, 6), outside = PixelAt(px, 8, 6, 1), edge = PixelAt(px, 8, 3, 3);
  EXPECT_EQ(inside.a, 255);
  EXPECT_EQ(inside.r, 255);
  EXPECT_EQ(outside.a, 0);
  // The diagonal crosses this pixel: partly covered, and still plain red where it is.
  EXPECT_GT(edge.a, 40);
  EXPECT_LT(edge.a, 215);
  EXPECT_EQ(edge.r, 255);
  EXPECT_EQ(edge.b, 0);
}

TEST(IconRaster, ColoursBlendAcrossATriangleAndOverWhatIsBelow) {
  Mesh m = Triangles({{{0, 0}, kRed}, {{1, 0}, kBlue}, {{1, 1}, kBlue}, {{0, 0}, kRed}, {{1, 1}, kBlue}, {{0, 1}, kRed}});
  // Half-transparent white over the right half.
  for (const auto& [p, c] : {std::pair<Vec2, Rgba>{{0.5f, 0}, {1, 1, 1, 0.5f}}, {{1, 0}, {1, 1, 1, 0.5f}}, {{1, 1}, {1, 1, 1, 0.5f}}}) {
    m.triangles.push_back(static_cast<int>(m.vertices.size()));
    m.vertices.push_back({p.x, p.y, 0});
    m.colors.push_back(c);
  }
  const auto px = RasterizeIcon(m, 16);
  const Px left = PixelAt(px, 16, 0, 15), middle = PixelAt(px, 16, 7, 8), overlaid = PixelAt(px, 16, 15, 14);
  EXPECT_GT(left.r, 230);
  EXPECT_LT(left.b, 25);
  // Red to blue from left to right: about even in the middle.
  EXPECT_NEAR(middle.r, middle.b, 30);
  EXPECT_EQ(middle.a, 255);
  // Blue under half white.
  EXPECT_NEAR(overlaid.r, 128, 12);
  EXPECT_NEAR(overlaid.b, 255, 8);
}

TEST(IconSvg, OneFlatColourIsOnePathAndAGradientKeepsItsEnds) {
  const Mesh flat = Triangles({{{0, 0}, kRed}, {{1, 0}, kRed}, {{1, 1}, kRed}, {{0, 0}, kRed}, {{1, 1}, kRed}, {{0, 1}, kRed}});
  const std::string a = IconSvg(flat, 100);
  EXPECT_EQ(Count(a, "<path"), 1);
  EXPECT_NE(a.find("fill=\"#ff0000\""), std::string::npos);
  EXPECT_NE(a.find("M0.00 100.00L100.00 100.00L100.00 0.00Z"), std::string::npos);

  // Red at the bottom to blue at the top, over two triangles: one field, one gradient, vertical.
  const Mesh sky = Triangles({{{0, 0}, kRed}, {{1, 0}, kRed}, {{1, 1}, kBlue}, {{0, 0}, kRed}, {{1, 1}, kBlue}, {{0, 1}, kBlue}});
  const std::string b = IconSvg(sky, 100);
  EXPECT_EQ(Count(b, "<linearGradient"), 1);
  std::smatch m;
  ASSERT_TRUE(std::regex_search(b, m, std::regex("x1=\"([-0-9.]+)\" y1=\"([-0-9.]+)\" x2=\"([-0-9.]+)\" y2=\"([-0-9.]+)\"")));
  EXPECT_FLOAT_EQ(std::stof(m[1]), std::stof(m[3]));
  EXPECT_NEAR(std::abs(std::stof(m[2]) - std::stof(m[4])), 100, 0.01);
  const bool downwards = std::stof(m[2]) < std::stof(m[4]);
  EXPECT_NE(b.find(downwards ? "offset=\"0\" stop-color=\"#0000ff\"" : "offset=\"0\" stop-color=\"#ff0000\""), std::string::npos);
}

TEST(IconArt, StaysInsideItsRoundedSquareAndShowsTheFirstRider) {
  const auto art = IconMesh();
  for (const Vec3& v : art->vertices) {
    EXPECT_GE(v.x, -1e-5f);
    EXPECT_LE(v.x, 1 + 1e-5f);
    EXPECT_GE(v.y, -1e-5f);
    EXPECT_LE(v.y, 1 + 1e-5f);
  }
  constexpr int kSize = 128;
  const auto px = RasterizeIcon(*art, kSize);
  for (auto [x, y] : {std::pair{0, 0}, {kSize - 1, 0}, {0, kSize - 1}, {kSize - 1, kSize - 1}})
    EXPECT_EQ(PixelAt(px, kSize, x, y).a, 0) << "corner " << x << "," << y;
  EXPECT_EQ(PixelAt(px, kSize, kSize / 2, kSize / 2).a, 255);
  // The coat of the rider every player starts with is there, a good share of the picture.
  const Rgba coat = FirstRiderLook().coat;
  int coatPixels = 0;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const Px p = PixelAt(px, kSize, x, y);
      if (std::abs(p.r - coat.r * 255) < 8 && std::abs(p.g - coat.g * 255) < 8 && std::abs(p.b - coat.b * 255) < 8) ++coatPixels;
    }
  EXPECT_GT(coatPixels, 20);
}

}  // namespace
}  // namespace sledrun
