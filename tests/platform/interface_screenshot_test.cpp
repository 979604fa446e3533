// A sample canvas drawn by the real SDL2 renderer on the offscreen driver: a panel, a control with a
// label, and English and Russian texts whose glyph pixels land inside their rectangles and nowhere else.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/engine/button.h"
#include "platform/engine/canvas.h"
#include "platform/engine/frame_builder.h"
#include "platform/engine/image.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene.h"
#include "platform/engine/text.h"
#include "platform/sdl/sdl_fonts.h"
#include "platform/sdl/sdl_renderer.h"

namespace sledrun {
namespace {

constexpr int kW = 640, kH = 360;

struct Box {
  int x0, y0, x1, y1;  // pixels from the top-left, end exclusive
  bool Contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

class InterfaceScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    SdlRendererOptions o;
    o.width = kW;
    o.height = kH;
    o.vsync = false;
    renderer = SdlRenderer::Create(o);
    ASSERT_NE(renderer, nullptr) << "the offscreen video driver is missing";
    fonts = SdlFonts::Create();
    ASSERT_NE(fonts, nullptr);
    Services s;
    s.renderer = renderer.get();
    s.fonts = fonts.get();
    scene = std::make_unique<Scene>(s);
    canvas = scene->CreateObject("Canvas")->AddComponent<Canvas>();
  }
  void TearDown() override {
    scene.reset();
    fonts.reset();
    renderer.reset();
  }

  RectTransform* Rect(const char* name, Vec2 pos, Vec2 size, Object* parent = nullptr) {
    auto* rt = scene->CreateObject(name, parent ? parent : &canvas->gameObject())->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
  }
  Text* Label(const char* name, const char* content, Vec2 pos, Vec2 size, Object* parent = nullptr) {
    Text* t = Rect(name, pos, size, parent)->gameObject().AddComponent<Text>();
    t->text = content;
    t->fontSize = 64;
    t->fontStyle = FontStyle::Bold;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = {1, 1, 1, 1};
    return t;
  }
  Box BoxOf(const Component* c) const {
    const UiRect r = c->gameObject().GetComponent<RectTransform>()->ScreenRect();
    return {static_cast<int>(r.pos.x - r.size.x / 2), static_cast<int>(kH - (r.pos.y + r.size.y / 2)),
            static_cast<int>(r.pos.x + r.size.x / 2), static_cast<int>(kH - (r.pos.y - r.size.y / 2))};
  }
  void DrawFrame() {
    scene->Frame(1 / 60.0f);
    builder.Draw(*scene, *renderer);
    int w = 0, h = 0;
    ASSERT_TRUE(renderer->ReadPixels(pixels, w, h));
    ASSERT_EQ(w, kW);
    ASSERT_EQ(h, kH);
    renderer->Present();
  }
  const uint8_t* At(int x, int y) const { return &pixels[(static_cast<size_t>(y) * kW + x) * 4]; }
  bool Bright(int x, int y) const {
    const uint8_t* p = At(x, y);
    return p[0] > 180 && p[1] > 180 && p[2] > 180;
  }
  // Bright pixels inside the box, and their bounding box.
  int BrightIn(const Box& b, Box* extent = nullptr) const {
    int n = 0;
    Box e{kW, kH, 0, 0};
    for (int y = std::max(0, b.y0); y < std::min(kH, b.y1); ++y)
      for (int x = std::max(0, b.x0); x < std::min(kW, b.x1); ++x)
        if (Bright(x, y)) {
          ++n;
          e = {std::min(e.x0, x), std::min(e.y0, y), std::max(e.x1, x + 1), std::max(e.y1, y + 1)};
        }
    if (extent) *extent = e;
    return n;
  }

  std::unique_ptr<SdlRenderer> renderer;
  std::unique_ptr<SdlFonts> fonts;
  std::unique_ptr<Scene> scene;
  FrameBuilder builder;
  Canvas* canvas = nullptr;
  std::vector<uint8_t> pixels;
};

TEST_F(InterfaceScreenshot, PanelControlAndBothLanguagesShowWhereTheyAreLaidOut) {
  RectTransform* panel = Rect("scr_Main", {0, 0}, {0, 0});
  panel->SetAnchors({0, 0}, {1, 1});
  Image* back = panel->gameObject().AddComponent<Image>();
  back->color = {0.1f, 0.1f, 0.2f, 1};
  Text* english = Label("txt_Level", "LEVEL 1", {-450, 300}, {800, 140}, &panel->gameObject());
  Text* russian = Label("txt_LevelRu", "УРОВЕНЬ 1", {450, 300}, {800, 140}, &panel->gameObject());
  RectTransform* btn = Rect("btn_TapToStart", {0, -250}, {700, 200}, &panel->gameObject());
  Image* face = btn->gameObject().AddComponent<Image>();
  face->color = {0, 0.6f, 0, 1};
  btn->gameObject().AddComponent<Button>();
  Text* start = Label("txt_Start", "СТАРТ", {0, 0}, {700, 200}, &btn->gameObject());
  DrawFrame();

  const Box textBoxes[3] = {BoxOf(english), BoxOf(russian), BoxOf(start)};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    Box e;
    // At 64 units, a third of a pixel a unit: some hundreds of glyph pixels each.
    EXPECT_GT(BrightIn(textBoxes[i], &e), 150);
    // Centred in its rectangle, across about the width the font measured.
    // (The solid core of the glyphs: their soft edges and side bearings make it a little narrower.)
    Text* t = i == 0 ? english : i == 1 ? russian : start;
    const float measured = t->PreferredWidth() * kH / 1080.0f;
    EXPECT_NEAR((e.x0 + e.x1) / 2.0f, (textBoxes[i].x0 + textBoxes[i].x1) / 2.0f, 3);
    EXPECT_GT(e.x1 - e.x0, measured * 0.85f);
    EXPECT_LE(e.x1 - e.x0, measured + 2);
  }
  // No glyph pixel outside the texts' rectangles.
  int stray = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if (Bright(x, y) && !textBoxes[0].Contains(x, y) && !textBoxes[1].Contains(x, y) && !textBoxes[2].Contains(x, y))
        ++stray;
  EXPECT_EQ(stray, 0);
  // The panel and the control's face show their colours away from the lettering.
  const Box b = BoxOf(face);
  const uint8_t* green = At(b.x0 + 3, b.y0 + 3);
  EXPECT_NEAR(green[1], 153, 3);
  EXPECT_LT(green[0], 5);
  const uint8_t* dark = At(kW / 2, kH / 2);
  EXPECT_NEAR(dark[2], 51, 3);
  EXPECT_NEAR(dark[0], 26, 3);
}

TEST_F(InterfaceScreenshot, ADisabledControlIsDrawnDimmer) {
  RectTransform* btn = Rect("btn_BuyForCoins", {0, 0}, {600, 300});
  Image* face = btn->gameObject().AddComponent<Image>();
  face->color = {1, 1, 1, 1};
  auto* b = btn->gameObject().AddComponent<Button>();
  DrawFrame();
  EXPECT_EQ(At(kW / 2, kH / 2)[0], 255);
  b->interactable = false;
  DrawFrame();
  // 0.78 grey at half opacity over the black clear colour.
  EXPECT_NEAR(At(kW / 2, kH / 2)[0], 0.78 * 0.5 * 255, 3);
}

}  // namespace
}  // namespace sledrun
