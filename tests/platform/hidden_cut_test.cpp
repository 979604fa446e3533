// What the frame builder takes out of the world as hidden: only pixels nearer opaque triangles paint over,
// and the picture the real renderer draws stays the same to within one step of a channel.
#include "platform/engine/hidden_cut.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sdl/sdl_renderer.h"

namespace sledrun {
namespace {

constexpr Vec2 kScreen{320, 180};

struct Corner {
  float x, y;
  uint8_t grey = 128;
};

// A frame put together piece by piece, each piece in a batch of its own unless it joins the last one.
struct FrameMaker {
  RenderFrame frame;
  std::vector<DrawPiece> pieces;

  FrameMaker() {
    frame.hasCamera = true;
    frame.clearColor = {1, 0, 1, 1};
  }
  void Piece(BlendMode blend, const std::vector<Corner>& triangles, bool sameBatch = false) {
    if (!sameBatch || frame.batches.empty() || frame.batches.back().blend != blend) {
      DrawBatch b;
      b.blend = blend;
      b.firstVertex = static_cast<int>(frame.vertices.size());
      b.firstIndex = static_cast<int>(frame.indices.size());
      frame.batches.push_back(b);
    }
    DrawBatch& b = frame.batches.back();
    const uint8_t alpha = blend == BlendMode::Opaque ? 255 : 128;
    pieces.push_back({static_cast<int>(frame.batches.size()) - 1, static_cast<int>(frame.indices.size()),
                      static_cast<int>(triangles.size())});
    for (const Corner& c : triangles) {
      frame.indices.push_back(static_cast<int>(frame.vertices.size()) - b.firstVertex);
      frame.vertices.push_back({c.x, c.y, c.grey, c.grey, static_cast<uint8_t>(255 - c.grey), alpha, 0, 0});
    }
    b.vertexCount = static_cast<int>(frame.vertices.size()) - b.firstVertex;
    b.indexCount = static_cast<int>(frame.indices.size()) - b.firstIndex;
  }
  // A quad as two triangles on four corners, sharing the diagonal's two by index as a mesh's quad does.
  void Quad(BlendMode blend, Corner a, Corner b, Corner c, Corner d, bool sameBatch = false) {
    Piece(blend, {a, b, c, a, c, d}, sameBatch);
    auto& idx = frame.indices;
    const size_t n = idx.size();
    idx[n - 3] = idx[n - 6];
    idx[n - 2] = idx[n - 4];
  }
  // An upright rectangle, greys top and bottom.
  void Rect(BlendMode blend, float x0, float y0, float x1, float y1, uint8_t top, uint8_t bottom) {
    Quad(blend, {x0, y0, top}, {x1, y0, top}, {x1, y1, bottom}, {x0, y1, bottom});
  }
};

// The triangles of a batch as corner lists, in pixels.
std::vector<std::vector<Vec2>> Triangles(const RenderFrame& f, size_t batch) {
  std::vector<std::vector<Vec2>> out;
  const DrawBatch& b = f.batches[batch];
  for (int i = 0; i + 2 < b.indexCount; i += 3) {
    std::vector<Vec2> t;
    for (int k = 0; k < 3; ++k) {
      const PixelVertex& v = f.vertices[static_cast<size_t>(b.firstVertex + f.indices[static_cast<size_t>(b.firstIndex + i + k)])];
      t.push_back({v.x, v.y});
    }
    out.push_back(t);
  }
  return out;
}

float Lowest(const std::vector<std::vector<Vec2>>& triangles) {
  float y = -1e9f;
  for (const auto& t : triangles)
    for (Vec2 p : t) y = std::max(y, p.y);
  return y;
}

TEST(HiddenCut, TakesOutOnlyWhatNearerOpaqueTrianglesPaintOver) {
  struct Case {
    std::string name;
    BlendMode nearBlend;
    float nearTop, nearBottom;  // the nearer rectangle across the whole screen
    bool farDropped;            // the far triangle, rows 120..170, wholly gone
  };
  const Case cases[] = {
      {"opaque_to_the_bottom_edge_hides_it", BlendMode::Opaque, 100, 200, true},
      {"blended_hides_nothing", BlendMode::Alpha, 100, 200, false},
      {"opaque_short_of_the_bottom_edge_is_not_trusted", BlendMode::Opaque, 100, 175, false},
      {"opaque_below_its_top_leaves_it", BlendMode::Opaque, 130, 200, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FrameMaker m;
    m.Piece(BlendMode::Opaque, {{40, 120}, {200, 125}, {90, 170}});
    m.Rect(c.nearBlend, -10, c.nearTop, 330, c.nearBottom, 90, 90);
    HiddenCut cut;
    cut.Apply(m.frame, m.pieces, kScreen);
    ASSERT_FALSE(m.frame.batches.empty());
    // The nearer rectangle is always drawn whole, and last.
    EXPECT_EQ(m.frame.batches.back().indexCount, 6);
    EXPECT_EQ(m.frame.batches.size(), c.farDropped ? 1u : 2u);
  }
}

TEST(HiddenCut, CutsALargeTriangleOffJustUnderTheCover) {
  // A sky over the whole screen, hills from row 100 down: the sky is kept only to just past row 100.
  FrameMaker m;
  m.Rect(BlendMode::Opaque, -5, -5, 325, 185, 200, 40);
  m.Rect(BlendMode::Opaque, -5, 100, 325, 185, 90, 60);
  HiddenCut cut;
  cut.Apply(m.frame, m.pieces, kScreen);
  ASSERT_EQ(m.frame.batches.size(), 2u);
  const float lowest = Lowest(Triangles(m.frame, 0));
  EXPECT_GE(lowest, 100.0f);  // every row above the hills is still the sky's
  EXPECT_LE(lowest, 102.0f);
  EXPECT_TRUE(m.frame.opaqueCovers);
  EXPECT_EQ(cut.cover().front(), 0);
}

TEST(HiddenCut, LeavesWholeATriangleWhoseOwnSlantedEdgeWouldMove) {
  // A tall slanted wedge (a tree trunk's side) seen above the hills: a cut would put a vertex on its
  // visible edge, and rounding could move that edge's pixels, so it stays as it was.
  FrameMaker m;
  m.Piece(BlendMode::Opaque, {{100, 10}, {130, 10}, {160, 178}});
  m.Rect(BlendMode::Opaque, -5, 100, 325, 185, 90, 60);
  const std::vector<PixelVertex> before(m.frame.vertices.begin(), m.frame.vertices.begin() + 3);
  HiddenCut cut;
  cut.Apply(m.frame, m.pieces, kScreen);
  ASSERT_EQ(m.frame.batches.size(), 2u);
  ASSERT_EQ(m.frame.batches[0].indexCount, 3);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(m.frame.vertices[static_cast<size_t>(k)].x, before[static_cast<size_t>(k)].x);
    EXPECT_EQ(m.frame.vertices[static_cast<size_t>(k)].y, before[static_cast<size_t>(k)].y);
  }
}

TEST(HiddenCut, SpansMeetingOnASharedEdgeThroughAPixelCentreJoin) {
  // Two triangles of one strip meet on an edge that crosses column 10's centre exactly at row 90's
  // centre: that pixel belongs to one of them whichever, so the cover runs on up through it.
  FrameMaker m;
  m.Piece(BlendMode::Opaque, {{0, 60}, {21, 60}, {0, 121}, {21, 60}, {21, 300}, {0, 121}});
  auto& idx = m.frame.indices;
  idx[3] = idx[1];  // the shared corners by index, as a strip has them
  idx[5] = idx[2];
  HiddenCut cut;
  cut.Apply(m.frame, m.pieces, kScreen);
  EXPECT_LE(cut.cover()[10], 61);
}

TEST(HiddenCut, AScreenLeftPartlyUnpaintedIsNotCovered) {
  struct Case {
    std::string name;
    float gapFrom, gapTo;  // columns the hills leave open down to the bottom edge
    bool covers;
  };
  const Case cases[] = {
      {"no_gap", 0, 0, true},
      {"a_pixel_wide_gap", 150, 151, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FrameMaker m;
    m.Rect(BlendMode::Opaque, -5, -5, 325, 120, 200, 40);
    if (c.gapTo > c.gapFrom) {
      m.Rect(BlendMode::Opaque, -5, 100, c.gapFrom, 185, 90, 60);
      m.Rect(BlendMode::Opaque, c.gapTo, 100, 325, 185, 90, 60);
    } else {
      m.Rect(BlendMode::Opaque, -5, 100, 325, 185, 90, 60);
    }
    HiddenCut cut;
    cut.Apply(m.frame, m.pieces, kScreen);
    EXPECT_EQ(m.frame.opaqueCovers, c.covers);
  }
}

// The sky, two rows of slices with ridges, and a road strip with a slanted top, as the game layers them;
// one batch holds both rows, as the frame builder merges them.
FrameMaker Landscape(int seed) {
  FrameMaker m;
  std::srand(static_cast<unsigned>(seed));
  auto rnd = [](float lo, float hi) { return lo + (hi - lo) * static_cast<float>(std::rand()) / RAND_MAX; };
  m.Rect(BlendMode::Opaque, -6, -6, 326, 186, 230, 120);
  for (int row = 0; row < 2; ++row) {
    float x = -20, y = rnd(60, 110);
    bool first = true;
    while (x < 340) {
      const float nx = x + rnd(6, 40), ny = std::clamp(y + rnd(-25, 25), 30.0f, 150.0f);
      const uint8_t top = ny < y ? 215 : 150;
      m.Quad(BlendMode::Opaque, {x, 190, 70}, {nx, 190, 70}, {nx, ny, top}, {x, y, top}, !first);
      first = false;
      x = nx;
      y = ny;
    }
  }
  const float left = rnd(90, 160), right = rnd(120, 175);
  for (int i = 0; i < 64; ++i) {
    const float x0 = -5 + 330.0f * i / 64, x1 = -5 + 330.0f * (i + 1) / 64;
    const float y0 = left + (right - left) * i / 64 + 4 * std::sin(i * 0.7f), y1 = left + (right - left) * (i + 1) / 64 + 4 * std::sin((i + 1) * 0.7f);
    m.Quad(BlendMode::Opaque, {x0, y0, 250}, {x1, y1, 250}, {x1, 190, 180}, {x0, 190, 180}, i > 0);
  }
  return m;
}

double Fill(const RenderFrame& f) {
  double area = 0;
  for (size_t b = 0; b < f.batches.size(); ++b)
    for (const auto& t : Triangles(f, b))
      area += std::fabs((t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[2].x - t[0].x) * (t[1].y - t[0].y)) / 2;
  return area;
}

TEST(HiddenCutPicture, TheRendererDrawsTheSamePictureWithLessFill) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  SdlRendererOptions o;
  o.width = static_cast<int>(kScreen.x);
  o.height = static_cast<int>(kScreen.y);
  o.vsync = false;
  auto renderer = SdlRenderer::Create(o);
  ASSERT_NE(renderer, nullptr) << "the offscreen video driver is missing";
  for (int seed : {1, 2, 3, 4, 5, 6}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    FrameMaker whole = Landscape(seed), cut = Landscape(seed);
    HiddenCut hidden;
    hidden.Apply(cut.frame, cut.pieces, kScreen);
    EXPECT_LT(Fill(cut.frame), Fill(whole.frame) * 0.8) << "the hidden parts were not cut";
    std::vector<uint8_t> a, b;
    int w = 0, h = 0;
    renderer->Draw(whole.frame);
    ASSERT_TRUE(renderer->ReadPixels(a, w, h));
    renderer->Present();
    // Whatever an earlier frame left where the cut frame skips its clear must be painted over.
    FrameMaker stale;
    stale.Rect(BlendMode::Opaque, 0, 0, 320, 180, 0, 255);
    renderer->Draw(stale.frame);
    renderer->Present();
    renderer->Draw(cut.frame);
    ASSERT_TRUE(renderer->ReadPixels(b, w, h));
    renderer->Present();
    ASSERT_EQ(a.size(), b.size());
    int worst = 0;
    for (size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs(a[i] - b[i]));
    EXPECT_LE(worst, 1);
  }
}

}  // namespace
}  // namespace sledrun
