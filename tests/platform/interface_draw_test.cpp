// What the canvas hands the renderer: images where their rectangles are, opacities multiplied down the
// canvas groups, sprites and material looks (a countdown ring filled to its "_Fade").
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "interface_fixture.h"
#include "platform/engine/material.h"
#include "platform/engine/texture.h"

namespace sledrun {
namespace {

// Builds small canvases of images, lays them out with Frame, and checks the vertices that Draw
// leaves in the recorded screen. Each Draw replaces the calls of the one before, so a test can
// change an element and draw again. A plain rectangle is six vertices, two triangles, which is why
// counts and offsets go in sixes. Positions are in pixels with y growing upwards around a centre
// of 640, 360, and canvas units shrink by 720/1080.
struct Extent {
  // Starts inside out, so the first point added sets both corners; with no points it stays
  // inverted.
  Vec2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
  void Add(Vec2 p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
  }
};

Extent ExtentOf(const std::vector<ScreenVertex>& v) {
  Extent e;
  for (const ScreenVertex& x : v) e.Add(x.position);
  return e;
}

TEST_F(InterfaceTest, AnImageFillsItsRectangleInItsColour) {
  AddImage("img", {-100, 50}, {300, 150}, {0.2f, 0.4f, 0.6f, 0.8f});
  Frame();
  Draw();
  ASSERT_EQ(screen.calls.size(), 1u);
  EXPECT_FALSE(screen.calls[0].texture) << "a plain colour";
  const std::vector<ScreenVertex>& v = screen.calls[0].vertices;
  ASSERT_EQ(v.size(), 6u);
  const Extent e = ExtentOf(v);
  // Two thirds of a pixel per canvas unit. The left edge lies 250 units left of the centre, so at
  // about 473.3 pixels, and the top 125 units above it, at about 443.3.
  const float k = 720 / 1080.0f;
  EXPECT_NEAR(e.min.x, 640 + (-100 - 150) * k, 0.01f);
  EXPECT_NEAR(e.max.y, 360 + (50 + 75) * k, 0.01f);
  for (const ScreenVertex& x : v) EXPECT_EQ(x.color, (Rgba{0.2f, 0.4f, 0.6f, 0.8f}));
}

// The opacities of two nested groups and of the image's own colour, with the product that should
// reach the vertices.
struct AlphaCase {
  const char* what;
  float outer, inner, image;
  bool innerIgnoresParents;
  float expected;
};

// The fixture already brings the test base class, so only the parameter interface is added;
// TestWithParam would bring that base in a second time.
class GroupAlpha : public InterfaceTest, public ::testing::WithParamInterface<AlphaCase> {};

TEST_P(GroupAlpha, MultipliesDownTheGroups) {
  const AlphaCase& c = GetParam();
  RectTransform* outer = AddScreen("outer");
  outer->gameObject().AddComponent<CanvasGroup>()->alpha = c.outer;
  RectTransform* inner = AddScreen("inner", &outer->gameObject());
  auto* g = inner->gameObject().AddComponent<CanvasGroup>();
  g->alpha = c.inner;
  g->ignoreParentGroups = c.innerIgnoresParents;
  AddImage("img", {0, 0}, {100, 100}, {1, 1, 1, c.image}, &inner->gameObject());
  Frame();
  Draw();
  const std::vector<ScreenVertex> v = screen.AllVertices();
  // At zero opacity the image is left out altogether, not sent as transparent vertices, so there
  // is no first vertex to read below.
  if (c.expected == 0) {
    EXPECT_TRUE(v.empty()) << "nothing is drawn at no opacity";
    return;
  }
  ASSERT_EQ(v.size(), 6u);
  EXPECT_NEAR(v[0].color.a, c.expected, 1e-6f);
}

// "nested" multiplies 0.5, 0.4 and 0.5 to 0.1. In "inner_ignores_outer" the outer 0.25 drops out,
// leaving 0.5 times the image's 1.
INSTANTIATE_TEST_SUITE_P(Cases, GroupAlpha,
                         ::testing::Values(AlphaCase{"opaque", 1, 1, 1, false, 1},
                                           AlphaCase{"nested", 0.5f, 0.4f, 0.5f, false, 0.1f},
                                           AlphaCase{"outer_faded_out", 0, 1, 1, false, 0},
                                           AlphaCase{"inner_ignores_outer", 0.25f, 0.5f, 1, true, 0.5f}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(InterfaceTest, InactiveElementsAndTheirChildrenAreNotDrawn) {
  Image* parent = AddImage("parent", {0, 0}, {100, 100}, {1, 0, 0, 1});
  AddImage("child", {0, 0}, {50, 50}, {0, 1, 0, 1}, &parent->gameObject());
  Frame();
  Draw();
  EXPECT_EQ(screen.AllVertices().size(), 12u);
  parent->gameObject().SetActive(false);
  // Drawn again without a new Frame: switching an element off must take effect at the next Draw,
  // and for its child too.
  Draw();
  EXPECT_TRUE(screen.AllVertices().empty());
}

// Drawing goes depth first, a parent, then its children, then the next sibling, and later vertices
// cover earlier ones. With six vertices each, a starts at 0, its child at 6 and b at 12.
TEST_F(InterfaceTest, ChildrenDrawOverTheirParentsAndLaterSiblings) {
  Image* a = AddImage("a", {0, 0}, {100, 100}, {1, 0, 0, 1});
  AddImage("a_child", {0, 0}, {50, 50}, {0, 1, 0, 1}, &a->gameObject());
  AddImage("b", {0, 0}, {100, 100}, {0, 0, 1, 1});
  Frame();
  Draw();
  const std::vector<ScreenVertex> v = screen.AllVertices();
  ASSERT_EQ(v.size(), 18u);
  EXPECT_EQ(v[0].color.r, 1);
  EXPECT_EQ(v[6].color.g, 1);
  EXPECT_EQ(v[12].color.b, 1);
}

TEST_F(InterfaceTest, ASpriteIsDrawnWithItsTextureUpright) {
  Image* img = AddImage("img_Lock", {0, 0}, {64, 64}, {1, 1, 1, 1});
  img->sprite = Texture::FromPixels(2, 2, {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}});
  Frame();
  Draw();
  ASSERT_EQ(screen.calls.size(), 1u);
  EXPECT_EQ(screen.calls[0].texture.id, img->sprite->id());
  for (const ScreenVertex& v : screen.calls[0].vertices) {
    // The top edge (larger y) reads the texture's first row.
    const bool top = v.position.y > 360;
    // Exact comparison works because the corners take the texture's full range, 0 or 1, with
    // nothing computed in between.
    EXPECT_EQ(v.uv.y, top ? 0.0f : 1.0f);
  }
}

struct SliceCase {
  const char* what;
  float width;  // of the rectangle, 40 high over a sprite 10 x 20 texels: 2 units a texel
  int border;
  // Each (column, u) the quads' corners fall on: columns in units from the rectangle's left edge.
  std::vector<std::pair<float, float>> corners;
};

class SlicedSprite : public InterfaceTest, public ::testing::WithParamInterface<SliceCase> {};

TEST_P(SlicedSprite, KeepsItsEndsAtTheirScaleAndStretchesTheMiddle) {
  const SliceCase& c = GetParam();
  Image* img = AddImage("img_Box", {0, 0}, {c.width, 40}, {1, 1, 1, 1});
  // Only the texture's size matters here, since the test looks at coordinates and not at colours.
  img->sprite = std::make_shared<Texture>(10, 20);
  img->sliceBorder = c.border;
  Frame();
  Draw();
  ASSERT_EQ(screen.calls.size(), 1u);
  const float k = 720 / 1080.0f, left = 640 - c.width / 2 * k;
  std::vector<std::pair<float, float>> corners;
  // Turns pixels back into canvas units from the rectangle's left edge. Rounding to hundredths
  // lets corners shared by neighbouring triangles compare equal, so the sort and unique below
  // reduce them to one entry per column.
  for (const ScreenVertex& v : screen.calls[0].vertices)
    corners.emplace_back(std::round((v.position.x - left) / k * 100) / 100, std::round(v.uv.x * 100) / 100);
  std::sort(corners.begin(), corners.end());
  corners.erase(std::unique(corners.begin(), corners.end()), corners.end());
  EXPECT_EQ(corners, c.corners);
}

// In "wide", 3 texels at 2 units each make ends of 6 units, and u is 3/10. Ends needing 12 units
// in a width of 8 are squeezed to 4 each, keeping their full share of the sprite, and the middle
// has no width. A border of 5 on both sides uses up all 10 texels, so the sprite is stretched as
// one piece.
INSTANTIATE_TEST_SUITE_P(
    Cases, SlicedSprite,
    ::testing::Values(SliceCase{"wide", 200, 3, {{0, 0}, {6, 0.3f}, {194, 0.7f}, {200, 1}}},
                      SliceCase{"narrower_than_its_ends", 8, 3, {{0, 0}, {4, 0.3f}, {4, 0.7f}, {8, 1}}},
                      SliceCase{"not_sliced", 200, 0, {{0, 0}, {200, 1}}},
                      SliceCase{"ends_cover_the_sprite", 200, 5, {{0, 0}, {200, 1}}}),
    [](const auto& info) { return std::string(info.param.what); });

// The ring's vertices, relative to the image's centre, by the quarter they fall in (clockwise from the
// top: 0 top-right, 1 bottom-right, 2 bottom-left, 3 top-left).
std::array<int, 4> RingQuarters(const std::vector<ScreenVertex>& v, Vec2 centre) {
  std::array<int, 4> q{};
  for (size_t t = 0; t + 2 < v.size(); t += 3) {
    // A triangle is placed by its midpoint, because its corners may lie exactly on the line
    // between two quarters.
    const Vec2 mid = (v[t].position + v[t + 1].position + v[t + 2].position) / 3.0f - centre;
    const int quarter = mid.x >= 0 ? (mid.y >= 0 ? 0 : 1) : (mid.y < 0 ? 2 : 3);
    ++q[quarter];
  }
  return q;
}

TEST_F(InterfaceTest, ACountdownRingFillsClockwiseToItsFade) {
  Image* ring = AddImage("img_LoadIndicator_Finish", {0, 0}, {300, 300}, {1, 1, 1, 1});
  ring->material = std::make_shared<Material>(MaterialKind::RingFill);
  ring->material->SetColor({1, 1, 0, 1});
  Frame();
  const Vec2 centre{640, 360};
  for (float fade : {0.0f, 0.25f, 0.75f, 1.0f}) {
    SCOPED_TRACE(fade);
    // The material is changed between draws with no new Frame, so the fill has to be read at
    // drawing time.
    ring->material->SetFloat("_Fade", fade);
    Draw();
    const std::array<int, 4> q = RingQuarters(screen.AllVertices(), centre);
    // A quarter should hold triangles once the fill has passed its start. At 0.75 the left side is
    // 3, which beats 2.01 but not 3.01, so quarters 0 to 2 are filled and 3 is empty; the 0.01
    // keeps an exact boundary from counting as passed.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(q[i] > 0, fade * 4 > i + 0.01f) << "quarter " << i;
  }
  // The ring stays inside the image and takes the screen's fade.
  const Extent e = ExtentOf(screen.AllVertices());
  // Measured on the last draw, the full ring: 300 units come to 200 pixels.
  EXPECT_NEAR(e.max.x - e.min.x, 200, 0.5f);
  ring->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
  Draw();
  // The group halves the opacity, while the green and blue still come from the material's yellow,
  // not the image's white.
  EXPECT_NEAR(screen.AllVertices()[0].color.a, 0.5f, 1e-6f);
  EXPECT_EQ(screen.AllVertices()[0].color.g, 1);
  EXPECT_EQ(screen.AllVertices()[0].color.b, 0);
}

TEST_F(InterfaceTest, ABarFillsFromTheLeft) {
  Image* bar = AddImage("levelProgressBar", {0, 0}, {600, 30}, {1, 1, 1, 1});
  bar->material = std::make_shared<Material>(MaterialKind::BarFill);
  bar->material->SetFloat("_Fade", 0.5f);
  bar->material->SetColor("_Color2", {0, 0, 0, 1});
  Frame();
  Draw();
  const std::vector<ScreenVertex> v = screen.AllVertices();
  ASSERT_EQ(v.size(), 12u);
  // The filled part comes first and the rest second. The bar is 400 pixels wide, from 440 to 840,
  // so half of it ends at 640. The filled part is white like the image, and the remainder takes
  // "_Color2".
  const Extent filled = ExtentOf({v.begin(), v.begin() + 6});
  EXPECT_NEAR(filled.min.x, 640 - 200, 0.01f);
  EXPECT_NEAR(filled.max.x, 640, 0.01f);
  EXPECT_EQ(v[0].color, (Rgba{1, 1, 1, 1}));
  EXPECT_EQ(v[6].color, (Rgba{0, 0, 0, 1}));
}

TEST_F(InterfaceTest, AnInactiveCanvasDrawsNothingAndADestroyedOneLeavesTheRenderer) {
  AddImage("img", {0, 0}, {100, 100}, {1, 1, 1, 1});
  Frame();
  // With the canvas itself switched off, no call at all may reach the screen, which is stricter
  // than finding no vertices.
  canvas->gameObject().SetActive(false);
  Draw();
  EXPECT_TRUE(screen.calls.empty());
  scene->Destroy(&canvas->gameObject());
  Frame();
  Draw();  // would reach a freed canvas if it were still listed
  EXPECT_TRUE(screen.calls.empty());
}

}  // namespace
}  // namespace sledrun
