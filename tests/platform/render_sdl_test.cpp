// What the SDL2 renderer puts on screen, read back from the offscreen driver: placement, depth order,
// the material looks, property blocks, textures, zoom, batching and screenshots.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "platform/engine/sprite_renderer.h"
#include "platform/engine/texture.h"
#include "platform/engine/texture_helpers.h"
#include "render_fixture.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace sledrun {
namespace {

constexpr Rgba kRed{1, 0, 0, 1};
constexpr Rgba kGreen{0, 1, 0, 1};
constexpr Rgba kWhite{1, 1, 1, 1};

TEST_F(OffscreenRender, SolidQuadCoversItsRectangleAndNothingElse) {
  // AddQuad takes the centre and the full size, so half of 4 by 2 on each side of (2, 1) gives the
  // ranges noted here.
  AddQuad({2, 1, 0}, {4, 2}, Solid(kRed));  // x 0..4, y 0..2
  DrawFrame();
  EXPECT_THAT(AtWorld({2, 1}), NearPixel(ToPixel(kRed)));
  EXPECT_THAT(AtWorld({0.2f, 0.2f}), NearPixel(ToPixel(kRed)));
  EXPECT_THAT(AtWorld({3.8f, 1.8f}), NearPixel(ToPixel(kRed)));
  // One point beyond each of the four sides, 0.3 units or about 5 pixels out, and one far away.
  for (Vec2 outside : {Vec2{-0.3f, 1}, Vec2{4.3f, 1}, Vec2{2, -0.3f}, Vec2{2, 2.3f}, Vec2{-6, -4}})
    EXPECT_THAT(AtWorld(outside), NearPixel(ToPixel(kBackground))) << outside.x << "," << outside.y;
  // Pixel columns: world x 0 sits at the screen's centre, 18 pixels to the unit.
  EXPECT_THAT(At(160 + 2, 90 - 2), NearPixel(ToPixel(kRed)));
  // Two pixels either side of the quad's left edge must differ, so a picture shifted by a few
  // pixels fails even though the coarser points above still pass.
  EXPECT_THAT(At(160 - 2, 90 - 2), NearPixel(ToPixel(kBackground)));
}

// The web page leaves the GL context to the first draw: until then the window must report the size
// the scene is built for, and the first draw must come out as it would from a renderer made at once.
TEST_F(OffscreenRender, ARendererMadeAtItsFirstDrawIsSizedBeforeAndDrawsTheSame) {
  AddQuad({2, 1, 0}, {4, 2}, Solid(kRed));
  DrawFrame();
  const std::vector<uint8_t> madeAtOnce = pixels;

  SdlRendererOptions o;
  o.width = kWidth;
  o.height = kHeight;
  o.vsync = false;
  o.contextAtFirstDraw = true;
  std::unique_ptr<SdlRenderer> later = SdlRenderer::Create(o);
  ASSERT_NE(later, nullptr);
  // The window exists but its renderer does not yet; this pointer stays null until the first Draw
  // below.
  EXPECT_EQ(later->sdlRenderer(), nullptr);
  EXPECT_EQ(later->ScreenSize().x, kWidth);
  EXPECT_EQ(later->ScreenSize().y, kHeight);
  EXPECT_FALSE(later->PumpEvents());
  later->Present();  // nothing drawn yet: nothing to show, and no renderer made for it

  // The same scene is built for the same screen size, so any difference in the pixels comes from
  // the late creation and not from the frame.
  builder.Build(*scene, later->ScreenSize(), frame);
  later->Draw(frame);
  ASSERT_NE(later->sdlRenderer(), nullptr);
  EXPECT_FALSE(later->driverName().empty());
  int w = 0, h = 0;
  std::vector<uint8_t> drawnLater;
  // The pixels must be read between Draw and Present, because the back buffer cannot be read once
  // it has been presented.
  ASSERT_TRUE(later->ReadPixels(drawnLater, w, h));
  EXPECT_EQ(w, kWidth);
  EXPECT_EQ(h, kHeight);
  // This is exact equality of every byte, without the tolerance that NearPixel allows elsewhere.
  EXPECT_TRUE(drawnLater == madeAtOnce) << "the first draw differs from a renderer made at once";
  later->Present();
  EXPECT_FALSE(later->PumpEvents());
}

TEST_F(OffscreenRender, NearerQuadCoversFartherWhateverTheCreationOrder) {
  for (bool nearFirst : {false, true}) {
    SCOPED_TRACE(nearFirst ? "near made first" : "far made first");
    // The old scene is let go before SetUp runs again, so the second pass starts from a fresh
    // fixture and the quads of the first pass cannot cover those of the second.
    scene = nullptr;
    SetUp();
    // A smaller z is nearer to the camera. The far quad spans x -2..2 and the near one -1..3, so x
    // = 0.5 lies in both and x = -1.5 in the far one alone.
    auto addFar = [&] { AddQuad({0, 0, 5}, {4, 4}, Solid(kGreen), "far"); };
    auto addNear = [&] { AddQuad({1, 0, 1}, {4, 4}, Solid(kRed), "near"); };
    if (nearFirst) {
      addNear();
      addFar();
    } else {
      addFar();
      addNear();
    }
    DrawFrame();
    EXPECT_THAT(AtWorld({0.5f, 0}), NearPixel(ToPixel(kRed)));     // overlap: the near one
    EXPECT_THAT(AtWorld({-1.5f, 0}), NearPixel(ToPixel(kGreen)));  // only the far one
  }
}

TEST_F(OffscreenRender, SortingOrderBreaksTiesAtEqualDepth) {
  MeshRenderer* top = AddQuad({0, 0, 0}, {2, 2}, Solid(kRed));
  AddQuad({0, 0, 0}, {2, 2}, Solid(kGreen));
  // Both quads lie at z = 0, so depth cannot decide. The higher order has to put the red quad on
  // top although it was created first.
  top->sortingOrder = 1;
  DrawFrame();
  EXPECT_THAT(AtWorld({0, 0}), NearPixel(ToPixel(kRed)));
}

TEST_F(OffscreenRender, VerticalGradientRunsFromSecondColourAtTheBottomToFirstAtTheTop) {
  auto m = std::make_shared<Material>(MaterialKind::VerticalGradient);
  m->SetColor("_Color", kRed);
  m->SetColor("_Color2", kGreen);
  AddQuad({0, 0, 0}, {20, 10}, m);  // fills the view: the top row is y = 5, the bottom row y = -5
  DrawFrame();
  EXPECT_THAT(At(160, 0), NearPixel(ToPixel(kRed)));
  EXPECT_THAT(At(160, kHeight - 1), NearPixel(ToPixel(kGreen)));
  // The middle of the view is half way up the quad, so each colour contributes one half.
  EXPECT_THAT(At(160, 90), NearPixel(ToPixel({0.5f, 0.5f, 0, 1})));
}

TEST_F(OffscreenRender, GradientFadeIsItsOpacity) {
  auto m = std::make_shared<Material>(MaterialKind::VerticalGradient);
  m->SetColor("_Color", kWhite);
  m->SetColor("_Color2", kWhite);
  // Both colours are white, so any opacity left over at a fade of 0 would show up against the
  // background.
  m->SetFloat("_Fade", 0);
  AddQuad({0, 0, 0}, {4, 4}, m);
  DrawFrame();
  EXPECT_THAT(AtWorld({0, 0}), NearPixel(ToPixel(kBackground)));
}

TEST_F(OffscreenRender, PropertyBlockOverridesOneRendererOnly) {
  auto shared = Solid(kRed);
  MeshRenderer* left = AddQuad({-3, 0, 0}, {2, 2}, shared);
  AddQuad({3, 0, 0}, {2, 2}, shared);
  PropertyBlock block;
  block.SetColor("_Color", kGreen);
  left->SetPropertyBlock(block);
  DrawFrame();
  EXPECT_THAT(AtWorld({-3, 0}), NearPixel(ToPixel(kGreen)));
  EXPECT_THAT(AtWorld({3, 0}), NearPixel(ToPixel(kRed)));
  // The block's colour must stay on its renderer; if it were written into the shared material, the
  // right quad would turn green as well.
  EXPECT_EQ(shared->color(), kRed);
}

TEST_F(OffscreenRender, SharedMaterialRecolouredInPlaceChangesEveryUser) {
  auto shared = Solid(kRed);
  AddQuad({-3, 0, 0}, {2, 2}, shared);
  AddQuad({3, 0, 0}, {2, 2}, shared);
  // The red frame is drawn first so that a colour remembered from it, instead of being read again
  // from the material, would fail the checks below.
  DrawFrame();
  shared->SetColor(kGreen);
  DrawFrame();
  EXPECT_THAT(AtWorld({-3, 0}), NearPixel(ToPixel(kGreen)));
  EXPECT_THAT(AtWorld({3, 0}), NearPixel(ToPixel(kGreen)));
}

TEST_F(OffscreenRender, TextureFromPixelsShowsAndFollowsRewrites) {
  // 2x2: red, green on the top row; blue, white below.
  auto tex = Texture::FromPixels(2, 2, {kRed, kGreen, {0, 0, 1, 1}, kWhite});
  // Point filtering keeps each texel a flat square. Blending between neighbours would shift the
  // sampled colours.
  tex->filterMode = FilterMode::Point;
  Object* o = scene->CreateObject("sprite");
  auto* s = o->AddComponent<SpriteRenderer>();
  s->texture = tex;
  s->size = {4, 4};  // x -2..2, y -2..2
  DrawFrame();
  // The 2x2 texture is stretched over 4x4 units, so each texel covers 2x2 units and its centre
  // lies at x and y of plus or minus 1.
  EXPECT_THAT(AtWorld({-1, 1}), NearPixel(ToPixel(kRed)));
  EXPECT_THAT(AtWorld({1, 1}), NearPixel(ToPixel(kGreen)));
  EXPECT_THAT(AtWorld({-1, -1}), NearPixel(ToPixel({0, 0, 1, 1})));
  EXPECT_THAT(AtWorld({1, -1}), NearPixel(ToPixel(kWhite)));
  EXPECT_THAT(AtWorld({3, 0}), NearPixel(ToPixel(kBackground)));

  // Texel (0, 0) is the top left one. The texture has already been drawn once, so the change has
  // to reach the copy used for drawing too.
  tex->SetPixel(0, 0, kGreen);
  DrawFrame();
  EXPECT_THAT(AtWorld({-1, 1}), NearPixel(ToPixel(kGreen)));
}

TEST_F(OffscreenRender, SpriteColourAndMaterialColourMultiplyTheTexture) {
  auto tex = Texture::FromPixels(1, 1, {kWhite});
  auto m = std::make_shared<Material>(MaterialKind::Sprite);
  m->SetColor({1, 1, 0, 1});  // yellow
  Object* o = scene->CreateObject("sprite");
  auto* s = o->AddComponent<SpriteRenderer>();
  s->texture = tex;
  s->sharedMaterial = m;
  s->color = {1, 0.5f, 1, 1};
  s->size = {2, 2};
  DrawFrame();
  // The product is taken channel by channel: red 1*1*1 = 1, green 1*1*0.5 = 0.5, blue 1*0*1 = 0.
  EXPECT_THAT(AtWorld({0, 0}), NearPixel(ToPixel({1, 0.5f, 0, 1})));
}

// The road layout: top vertices (normal up) and bottom vertices 50 units lower, no texture coordinates.
std::shared_ptr<Mesh> RoadMesh(const std::vector<Vec2>& tops) {
  // Each point adds a top and a bottom vertex in turn, so even indices are tops and odd ones
  // bottoms. The triangle loop relies on this order.
  auto m = std::make_shared<Mesh>();
  for (Vec2 t : tops) {
    m->vertices.push_back({t.x, t.y, 0});
    m->vertices.push_back({t.x, t.y - 50, 0});
    m->normals.push_back({0, 1, 0});
    m->normals.push_back({0, -1, 0});
  }
  const int n = static_cast<int>(m->vertices.size());
  // Every three neighbouring vertices form a triangle, with the order swapped on odd ones so that
  // all wind the same way: j = 0 gives 0, 2, 1 and j = 1 gives 2, 3, 1. Five points make 10
  // vertices and 8 triangles; fewer than two points make none.
  for (int j = 0; j + 2 < n; ++j) {
    if (j % 2 == 0) {
      m->triangles.insert(m->triangles.end(), {j, j + 2, j + 1});
    } else {
      m->triangles.insert(m->triangles.end(), {j + 1, j + 2, j});
    }
  }
  return m;
}

TEST_F(OffscreenRender, RoadTopEdgeHasTheRoadColourFadingToTheDeepColour) {
  const Rgba snow{0.9f, 0.95f, 1, 1}, deep{0.2f, 0.25f, 0.4f, 1};
  auto m = std::make_shared<Material>(MaterialKind::Road);
  m->SetColor("_ColorGrad1", snow);
  m->SetColor("_ColorGrad2", deep);
  Object* o = scene->CreateObject("Wave Road");
  o->SetPosition({-20, 2, 0});
  auto* r = o->AddComponent<MeshRenderer>();
  // The object's offset of (-20, 2) puts mesh point (20, 0) at world (0, 2). World x = -5 is mesh
  // x = 15, half way between heights -1 and 0, so the edge there is at 2 - 0.5 = 1.5.
  r->mesh = RoadMesh({{0, 0}, {10, -1}, {20, 0}, {30, 1}, {40, 0}});
  r->sharedMaterial = m;
  DrawFrame();
  EXPECT_THAT(AtWorld({0, 1.9f}), NearPixel(ToPixel(snow)));    // just under the top edge at x = 0
  EXPECT_THAT(AtWorld({-5, 1.4f}), NearPixel(ToPixel(snow)));   // top edge at y = 1.5 there
  EXPECT_THAT(AtWorld({0, -4.5f}), NearPixel(ToPixel(deep)));   // more than the fade depth below
  EXPECT_THAT(AtWorld({0, 2.3f}), NearPixel(ToPixel(kBackground)));  // above the road
  const Pixel mid = AtWorld({0, 2 - 2.2f});  // in the fade: between the two
  // Red runs from about 230 in the snow colour to 51 in the deep one. The margin of 10 at both
  // ends shows a real mixture without fixing the exact curve of the fade.
  EXPECT_LT(mid.r, ToPixel(snow).r - 10);
  EXPECT_GT(mid.r, ToPixel(deep).r + 10);
}

TEST_F(OffscreenRender, SnowCapCoversTheUpwardFacingRowsOnly) {
  const Rgba rock{0.4f, 0.3f, 0.2f, 1}, snow = kWhite;
  auto m = std::make_shared<Material>(MaterialKind::SnowCapped);
  m->SetColor("_Color", rock);
  m->SetColor("_SnowColor", snow);
  MeshRenderer* r = AddQuad({0, 0, 0}, {4, 4}, m);
  // Four rows of two vertices, at y = -2, 0, 1 and 2: a down face, a side, then the cap facing up.
  Mesh& mesh = *r->mesh;
  // The quad's geometry is replaced in place. Its texture coordinates and triangles refer to the
  // vertices removed here, so they go as well.
  mesh.vertices.clear();
  mesh.uv.clear();
  mesh.triangles.clear();
  const float rows[4] = {-2, 0, 1, 2};
  const Vec3 normals[4] = {{0, -1, 0}, {1, 0, 0}, {0, 1, 0}, {0, 1, 0}};
  for (int i = 0; i < 4; ++i) {
    mesh.vertices.insert(mesh.vertices.end(), {{-2, rows[i], 0}, {2, rows[i], 0}});
    // Both vertices of a row share one normal, which keeps the look constant across the width and
    // lets it change only with height.
    mesh.normals.insert(mesh.normals.end(), {normals[i], normals[i]});
  }
  for (int i = 0; i < 3; ++i) {
    const int a = 2 * i;
    // Two triangles join row i to row i + 1; for i = 0 they are 0, 1, 3 and 0, 3, 2. They wind the
    // opposite way to those of RoadMesh, and both kinds must show.
    mesh.triangles.insert(mesh.triangles.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
  }
  DrawFrame();
  // This point lies between two rows that both face up, and the next between the down face and the
  // side. The strip from y = 0 to 1, where the normal turns from side to up, is left unchecked.
  EXPECT_THAT(AtWorld({0, 1.5f}), NearPixel(ToPixel(snow)));
  EXPECT_THAT(AtWorld({0, -1}), NearPixel(ToPixel(rock)));
}

TEST_F(OffscreenRender, AmbientColourTintsTheLook) {
  auto m = Solid(kWhite);
  m->SetColor("_AmbientColor", {0.3f, 0.3f, 0.3f, 1});
  AddQuad({0, 0, 0}, {2, 2}, m);
  DrawFrame();
  // White times the ambient colour is the ambient colour itself, so the expected pixel is simply
  // that value.
  EXPECT_THAT(AtWorld({0, 0}), NearPixel(ToPixel({0.3f, 0.3f, 0.3f, 1})));
}

TEST_F(OffscreenRender, ClipPlaneHidesTheSideItsNormalPointsTo) {
  auto m = std::make_shared<Material>(MaterialKind::ClipPlane);
  m->SetColor(kRed);
  MeshRenderer* r = AddQuad({0, 0, 0}, {4, 4}, m);
  PropertyBlock b;
  // A point is hidden where normal times position plus the last component is positive. At y = 1.5
  // that is -1.5 + 0.5 = -1, which is kept; at y = -1 it is 1 + 0.5 = 1.5, which is cut.
  b.SetVector("_Plane", {0, -1, 0, 0.5f});  // faces down through y = 0.5: below it is cut away
  r->SetPropertyBlock(b);
  DrawFrame();
  EXPECT_THAT(AtWorld({0, 1.5f}), NearPixel(ToPixel(kRed)));
  EXPECT_THAT(AtWorld({0, -1}), NearPixel(ToPixel(kBackground)));
}

TEST_F(OffscreenRender, HalvingTheOrthographicSizeDoublesWhatIsOnScreen) {
  AddQuad({0, 0, 0}, {2, 2}, Solid(kRed));
  auto redWidth = [&] {
    int n = 0;
    // The comparison is exact, so an edge pixel blended with the background would not count and
    // the width would come out short.
    for (int x = 0; x < kWidth; ++x) n += At(x, kHeight / 2) == ToPixel(kRed);
    return n;
  };
  DrawFrame();
  const int wide = redWidth();
  EXPECT_EQ(wide, 36);  // 2 units at 18 pixels each
  // The orthographic size is half the view's height in units: 180 / (2 * 5) gives 18 pixels to the
  // unit, and 180 / (2 * 2.5) gives 36, which makes the quad 72 pixels wide.
  camera->orthographicSize = 2.5f;
  DrawFrame();
  EXPECT_EQ(redWidth(), 2 * wide);
}

TEST_F(OffscreenRender, CameraPositionMovesTheView) {
  AddQuad({0, 0, 0}, {2, 2}, Solid(kRed));
  cameraObject->SetPosition({3, 0, -10});
  DrawFrame();
  // With the camera at x = 3 the world's origin appears 54 pixels left of the centre, and the
  // centre itself shows x = 3, outside the quad's -1..1.
  EXPECT_THAT(At(160 - 3 * 18, 90), NearPixel(ToPixel(kRed)));
  EXPECT_THAT(At(160, 90), NearPixel(ToPixel(kBackground)));
}

TEST_F(OffscreenRender, RenderersOfOneMaterialTakeOneDrawCall) {
  auto shared = Solid(kRed);
  // The quads run from (-8, -4) to about (6.7, 3.35), all inside the view, so none is dropped from
  // the count of 50. The depths cycle through seven values, which must not split the batch.
  for (int i = 0; i < 50; ++i) AddQuad({-8 + 0.3f * i, -4 + 0.15f * i, static_cast<float>(i % 7)}, {0.2f, 0.2f}, shared);
  DrawFrame();
  EXPECT_EQ(renderer->lastFrameStats().renderers, 50);
  EXPECT_EQ(renderer->lastFrameStats().drawCalls, 1);
}

// Blending an opaque run changes no pixel; the software renderer is spared it, and a translucent run in
// between still blends over what is under it.
TEST_F(OffscreenRender, OpaqueRunsAreDrawnWithoutBlendingAndTranslucentOnesBlend) {
  AddQuad({0, 0, 3}, {4, 4}, Solid(kRed));
  // This quad's depth lies between those of the two opaque ones. Drawing goes from far to near, so
  // it separates them and three batches remain.
  AddQuad({0, 0, 2}, {2, 2}, Solid({0, 0, 1, 0.5f}));
  AddQuad({3, 0, 1}, {1, 1}, Solid(kRed));
  DrawFrame();
  const auto& batches = frame.batches;
  ASSERT_EQ(batches.size(), 3u);
  EXPECT_EQ(batches[0].blend, BlendMode::Opaque);
  EXPECT_EQ(batches[1].blend, BlendMode::Alpha);
  EXPECT_EQ(batches[2].blend, BlendMode::Opaque);
  const Pixel mixed = AtWorld({0, 0});
  // Half-opaque blue over red leaves half of each, 0.5 * 255 = 127.5. Without blending, red would
  // be 0 here.
  EXPECT_NEAR(mixed.r, 128, 3);
  EXPECT_NEAR(mixed.b, 128, 3);
}

TEST_F(OffscreenRender, OnlyATextureChangeStartsANewBatch) {
  auto texA = Texture::FromPixels(1, 1, {kWhite});
  auto texB = Texture::FromPixels(1, 1, {kWhite});
  const std::shared_ptr<Texture> order[] = {texA, texA, texB, texB, texB, texA};
  for (int i = 0; i < 6; ++i) {
    Object* o = scene->CreateObject("sprite");
    // The falling z makes a later sprite nearer and so drawn later, which turns the order of the
    // array into the drawing order.
    o->SetPosition({-6 + 2.0f * i, 0, 10.0f - i});  // drawn in this order
    o->AddComponent<SpriteRenderer>()->texture = order[i];
  }
  DrawFrame();
  // The runs are A A, B B B and A. The last A cannot join the first two without being drawn out of
  // order.
  EXPECT_EQ(renderer->lastFrameStats().drawCalls, 3);
  // The textures hold equal pixels but are separate objects, so each gets its own entry, and the
  // second run of A uses the first entry again.
  EXPECT_EQ(renderer->cachedTextureCount(), 2u);
}

TEST_F(OffscreenRender, OnlyActiveEnabledRenderersInViewAreDrawn) {
  AddQuad({0, 0, 0}, {1, 1}, Solid(kRed));
  AddQuad({9, 0, 0}, {2, 2}, Solid(kRed));  // straddles the right edge at x = 8.9
  AddQuad({30, 0, 0}, {1, 1}, Solid(kRed));
  AddQuad({2, 0, 0}, {1, 1}, Solid(kRed))->gameObject().SetActive(false);
  AddQuad({-2, 0, 0}, {1, 1}, Solid(kRed))->enabled = false;
  DrawFrame();
  // The two counted are the quad at the centre and the one that is partly visible at the edge. The
  // one at x = 30 is out of view, and the other two are switched off in different ways.
  EXPECT_EQ(renderer->lastFrameStats().renderers, 2);
  EXPECT_THAT(AtWorld({8.5f, 0}), NearPixel(ToPixel(kRed)));
  EXPECT_THAT(AtWorld({2, 0}), NearPixel(ToPixel(kBackground)));
  EXPECT_THAT(AtWorld({-2, 0}), NearPixel(ToPixel(kBackground)));
}

TEST_F(OffscreenRender, WithoutACameraTheScreenIsCleared) {
  scene->Destroy(cameraObject);
  // Destroy takes effect later, at the end of a frame or on this call. Without the call the camera
  // would still be there when the frame is drawn.
  scene->FlushDestroyed();
  AddQuad({0, 0, 0}, {2, 2}, Solid(kRed));
  DrawFrame();
  EXPECT_EQ(At(160, 90), (Pixel{0, 0, 0, 255}));
  EXPECT_EQ(renderer->lastFrameStats().renderers, 0);
}

TEST_F(OffscreenRender, ScreenshotIsThePngOfWhatWasDrawn) {
  AddQuad({2, 1, 0}, {4, 2}, Solid(kRed));
  const std::string path = (std::filesystem::temp_directory_path() / "sledrun_render_shot.png").string();
  // A file left by an earlier run could otherwise be loaded below and hide a failure to write.
  std::remove(path.c_str());
  builder.Draw(*scene, *renderer);
  ASSERT_TRUE(renderer->SavePng(path));
  renderer->Present();
  EXPECT_FALSE(renderer->SavePng(path + ".after")) << "the back buffer is gone after Present";

  int w = 0, h = 0, channels = 0;
  // The last argument asks for four channels whatever the file holds, so the reader below can step
  // by 4 bytes.
  unsigned char* png = stbi_load(path.c_str(), &w, &h, &channels, 4);
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(w, kWidth);
  EXPECT_EQ(h, kHeight);
  auto at = [&](int x, int y) {
    const unsigned char* p = png + (static_cast<size_t>(y) * w + x) * 4;
    return Pixel{p[0], p[1], p[2], p[3]};
  };
  // That is 36 pixels right of the centre and 18 above it, or world (2, 1), the middle of the
  // quad. Rows count from the top, so a picture saved upside down would fail.
  EXPECT_THAT(at(160 + 36, 90 - 18), NearPixel(ToPixel(kRed)));
  EXPECT_THAT(at(20, 20), NearPixel(ToPixel(kBackground)));
  stbi_image_free(png);
  std::remove(path.c_str());
}

TEST_F(OffscreenRender, InterfaceRunsDrawInScreenSpaceOverTheWorld) {
  AddQuad({0, 0, 0}, {20, 10}, Solid(kRed));
  builder.Build(*scene, renderer->ScreenSize(), frame);
  // The bottom-left 20x10 pixels, in screen pixels with y up.
  const Rgba c{0, 1, 0, 1};
  // Two triangles cover the rectangle. Here y grows upwards while At counts rows from the top, so
  // the rectangle fills the last 10 rows, and kHeight - 15 lies just above it.
  frame.screenVertices = {{{0, 0}, c, {}}, {{20, 0}, c, {}}, {{20, 10}, c, {}},
                          {{0, 0}, c, {}}, {{20, 10}, c, {}}, {{0, 10}, c, {}}};
  // The single run spans all six vertices and has an empty texture view, so the vertex colour
  // alone decides the pixel.
  frame.screenRuns = {{TextureView{}, BlendMode::Alpha, 0, 6}};
  DrawFrame(frame);
  EXPECT_THAT(At(5, kHeight - 3), NearPixel(ToPixel(kGreen)));
  EXPECT_THAT(At(30, kHeight - 3), NearPixel(ToPixel(kRed)));
  EXPECT_THAT(At(5, kHeight - 15), NearPixel(ToPixel(kRed)));
}

TEST_F(OffscreenRender, ScreenSizeIsTheWindowInPixels) {
  EXPECT_EQ(renderer->ScreenSize().x, kWidth);
  EXPECT_EQ(renderer->ScreenSize().y, kHeight);
  EXPECT_FLOAT_EQ(camera->aspect(), static_cast<float>(kWidth) / kHeight);
}

// The frame just drawn, made into a texture: the same size and the same pixels as the screen.
TEST_F(OffscreenRender, ToTexture2DTakesTheFrameJustDrawn) {
  AddQuad({2, 1, 0}, {4, 2}, Solid(kRed));
  builder.Build(*scene, renderer->ScreenSize(), frame);
  renderer->Draw(frame);
  // The copy has to be taken before Present, for the same reason as a screenshot.
  const std::shared_ptr<Texture> t = ExtensionMethod::ToTexture2D(*renderer, false, WrapMode::Repeat);
  renderer->Present();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->width(), static_cast<int>(renderer->ScreenSize().x));
  EXPECT_EQ(t->height(), static_cast<int>(renderer->ScreenSize().y));
  EXPECT_EQ(t->wrapMode, WrapMode::Repeat);
  auto pixel = [](Rgba c) { return ToPixel(c); };
  // The texture's rows count from the top like those of At. Row 88 is just above the centre,
  // inside the quad; in a flipped copy it would show the background.
  EXPECT_THAT(pixel(t->GetPixel(160 + 2, 90 - 2)), NearPixel(ToPixel(kRed)));
  EXPECT_THAT(pixel(t->GetPixel(160 - 2, 90 - 2)), NearPixel(ToPixel(kBackground)));
}

}  // namespace
}  // namespace sledrun
