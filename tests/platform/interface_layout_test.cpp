// Anchored layout on the canvas: the authored positions land at the same place relative to the screen on
// any window, anchors and pivots place rectangles, scale shrinks about the pivot, and a resize re-lays out.
#include <gtest/gtest.h>

#include <string>

#include "case_name.h"
#include "interface_fixture.h"
#include "platform/engine/interface_query.h"
#include "util/sys.h"

namespace sledrun {
namespace {

struct WindowCase {
  const char* what;
  Vec2 screen;
};

class CanvasWindows : public InterfaceTest, public ::testing::WithParamInterface<WindowCase> {};

// The level label (y 330, rising to 470) and the start-over prompt (y -114, or -271 with the second-chance
// control) sit under a full-screen panel at the screen's centre line; by height, a canvas unit is
// 1/1080 of the screen's height whatever the window's width.
TEST_P(CanvasWindows, AuthoredHeightsKeepTheirFractionOfTheScreen) {
  const Vec2 s = GetParam().screen;
  screen.SetScreenSize(s);
  Frame();
  Object* game = &AddScreen("scr_Game")->gameObject();
  for (float y : {330.0f, 470.0f, -114.0f, -271.0f}) {
    SCOPED_TRACE(y);
    RectTransform* rt = AddRect("label", {0, y}, {400, 60}, game);
    const UiRect r = rt->ScreenRect();
    EXPECT_NEAR(r.pos.x, s.x / 2, 0.01f);
    EXPECT_NEAR(r.pos.y / s.y, 0.5f + y / 1080.0f, 1e-5f);
    EXPECT_NEAR(r.size.y, 60 * s.y / 1080.0f, 0.01f);
  }
  EXPECT_NEAR(canvas->scaleFactor(), s.y / 1080.0f, 1e-6f);
  EXPECT_NEAR(canvas->size().y, 1080, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Windows, CanvasWindows,
                         ::testing::Values(WindowCase{"hd_1280_720", {1280, 720}},
                                           WindowCase{"full_hd_1920_1080", {1920, 1080}},
                                           WindowCase{"ultrawide_2560_1080", {2560, 1080}},
                                           WindowCase{"four_by_three_1024_768", {1024, 768}}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(InterfaceTest, AuthoredPositionsInPixelsOnTwoWindows) {
  RectTransform* label = AddRect("label", {0, 330}, {400, 60});
  RectTransform* prompt = AddRect("prompt", {0, -114}, {400, 60});
  Frame();
  EXPECT_NEAR(label->ScreenRect().pos.y, 360 + 220, 0.01f);  // 1280x720: two thirds of a pixel a unit
  EXPECT_NEAR(prompt->ScreenRect().pos.y, 360 - 76, 0.01f);
  screen.SetScreenSize({1920, 1080});
  Frame();
  EXPECT_NEAR(label->ScreenRect().pos.y, 540 + 330, 0.01f);
  EXPECT_NEAR(prompt->ScreenRect().pos.y, 540 - 114, 0.01f);
  EXPECT_NEAR(label->ScreenRect().pos.x, 960, 0.01f);
}

struct AnchorCase {
  const char* what;
  Vec2 anchorMin, anchorMax, pivot, position, size;
  Vec2 expectMin, expectMax;  // canvas units from the screen's bottom-left (1920x1080)
};

class Anchoring : public InterfaceTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(Anchoring, PlacesTheRectangle) {
  const AnchorCase& c = GetParam();
  screen.SetScreenSize({1920, 1080});
  Frame();
  RectTransform* rt = AddRect("r", c.position, c.size, nullptr, c.anchorMin, c.anchorMax, c.pivot);
  const UiRect r = rt->ScreenRect();
  EXPECT_NEAR(r.pos.x - r.size.x / 2, c.expectMin.x, 0.01f);
  EXPECT_NEAR(r.pos.y - r.size.y / 2, c.expectMin.y, 0.01f);
  EXPECT_NEAR(r.pos.x + r.size.x / 2, c.expectMax.x, 0.01f);
  EXPECT_NEAR(r.pos.y + r.size.y / 2, c.expectMax.y, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Anchoring,
    ::testing::Values(
        AnchorCase{"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {200, 100}, {870, 510}, {1070, 610}},
        AnchorCase{"top-right corner, pivot there", {1, 1}, {1, 1}, {1, 1}, {-20, -10}, {200, 100}, {1700, 970}, {1900, 1070}},
        AnchorCase{"bottom-left, centred pivot", {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 50}, {200, 100}, {0, 0}, {200, 100}},
        AnchorCase{"bottom bar stretched across", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-40, 100}, {20, 0}, {1900, 100}},
        AnchorCase{"full screen less a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -100}, {50, 50}, {1870, 1030}},
        AnchorCase{"left column, pivot at its top", {0, 0}, {0, 1}, {0, 1}, {30, 0}, {300, -200}, {30, 200}, {330, 1080}}),
    [](const auto& info) { return testing::CaseName(info.param.what); });

TEST_F(InterfaceTest, ChildrenAnchorInTheirParentsRectangle) {
  screen.SetScreenSize({1920, 1080});
  Frame();
  RectTransform* panel = AddRect("panel", {-400, 0}, {600, 400});  // x 260..860, y 340..740
  RectTransform* corner = AddRect("corner", {0, 0}, {50, 50}, &panel->gameObject(), {1, 0}, {1, 0}, {1, 0});
  EXPECT_NEAR(corner->ScreenRect().pos.x, 860 - 25, 0.01f);
  EXPECT_NEAR(corner->ScreenRect().pos.y, 340 + 25, 0.01f);
  // The parent's size moves the children that hang on its edges.
  panel->SetSizeDelta({800, 400});
  EXPECT_NEAR(corner->ScreenRect().pos.x, 960 - 25, 0.01f);  // the panel now ends at x 960
}

// Sizes are kept from the last layout, so every change that moves an element must lay it out again at
// once, before any frame: a grandchild of a resized panel, an element moved under another parent, and
// one made under a panel that is still being built.
TEST_F(InterfaceTest, KeptSizesFollowEveryChangeAtOnce) {
  screen.SetScreenSize({1920, 1080});
  Frame();
  RectTransform* panel = AddRect("panel", {0, 0}, {600, 400});
  RectTransform* strip = AddRect("strip", {0, 0}, {0, 100}, &panel->gameObject(), {0, 0}, {1, 0}, {0.5f, 0});
  RectTransform* tip = AddRect("tip", {0, 0}, {20, 20}, &strip->gameObject(), {1, 1}, {1, 1}, {1, 1});
  panel->SetSizeDelta({1000, 400});
  EXPECT_NEAR(strip->size().x, 1000, 0.01f);
  EXPECT_NEAR(tip->ScreenRect().pos.x, 960 + 500 - 10, 0.01f);

  RectTransform* other = AddRect("other", {0, 0}, {200, 200});
  strip->gameObject().SetParent(&other->gameObject(), true);
  EXPECT_NEAR(strip->size().x, 200, 0.01f);
  EXPECT_NEAR(tip->ScreenRect().pos.x, 960 + 100 - 10, 0.01f);

  // A template's tree wakes only once it is whole; until then sizes come from the parents.
  Object* built = scene->Instantiate([](Scene& s) {
    Object* root = s.CreateObject("root");
    auto* rt = root->AddComponent<RectTransform>();
    rt->SetSizeDelta({300, 300});
    Object* child = s.CreateObject("child", root);
    auto* c = child->AddComponent<RectTransform>();
    c->SetAnchors({0, 0}, {1, 1});
    c->SetSizeDelta({-100, 0});
    EXPECT_NEAR(c->size().x, 200, 0.01f);
    return root;
  }, &canvas->gameObject());
  EXPECT_NEAR(built->children()[0]->GetComponent<RectTransform>()->size().x, 200, 0.01f);
}

TEST_F(InterfaceTest, ACanvasWhoseScaleChangesLaysItselfOutAgain) {
  RectTransform* bar = AddRect("bar", {0, 0}, {0, 80}, &AddScreen("scr")->gameObject(), {0, 1}, {1, 1}, {0.5f, 1});
  Frame();
  EXPECT_NEAR(bar->ScreenRect().size.y, 80 * 720 / 1080.0f, 0.01f);
  canvas->referenceResolution = {1920, 720};
  Frame();
  EXPECT_NEAR(bar->ScreenRect().size.y, 80, 0.01f);
  EXPECT_NEAR(bar->ScreenRect().size.x, 1280, 0.01f);
}

TEST_F(InterfaceTest, LocalScaleShrinksAboutThePivot) {
  RectTransform* title = AddRect("title", {0, 330}, {600, 100}, nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1});
  Frame();
  const UiRect full = title->ScreenRect();
  title->gameObject().SetLocalScale({0.28f, 0.28f, 0});  // a zoom writes a depth scale of 0
  const UiRect small = title->ScreenRect();
  EXPECT_NEAR(small.size.x, full.size.x * 0.28f, 0.01f);
  EXPECT_NEAR(small.pos.y + small.size.y / 2, full.pos.y + full.size.y / 2, 0.01f);  // the top edge stays
  EXPECT_TRUE(title->ContainsScreenPoint({640, small.pos.y}));
  EXPECT_FALSE(title->ContainsScreenPoint({640 + full.size.x * 0.2f, small.pos.y}));
}

TEST_F(InterfaceTest, ResizingTheWindowLaysEverythingOutAgain) {
  RectTransform* bar = AddRect("bar", {0, 0}, {0, 80}, &AddScreen("scr")->gameObject(), {0, 1}, {1, 1}, {0.5f, 1});
  Frame();
  EXPECT_NEAR(bar->ScreenRect().size.x, 1280, 0.01f);
  screen.SetScreenSize({1000, 1000});
  Frame();
  const UiRect r = bar->ScreenRect();
  EXPECT_NEAR(r.size.x, 1000, 0.01f);
  EXPECT_NEAR(r.pos.y + r.size.y / 2, 1000, 0.01f);
  EXPECT_NEAR(r.size.y, 80 * 1000 / 1080.0f, 0.01f);
}

TEST_F(InterfaceTest, MatchingByWidthScalesWithTheWindowsWidth) {
  canvas->matchWidthOrHeight = 0;
  screen.SetScreenSize({960, 1000});
  EXPECT_NEAR(canvas->scaleFactor(), 0.5f, 1e-6f);
  canvas->matchWidthOrHeight = 0.5f;  // halfway on a log scale: sqrt(0.5 * 1000/1080)
  EXPECT_NEAR(canvas->scaleFactor(), std::sqrt(0.5f * 1000 / 1080.0f), 1e-5f);
}

// A window narrower than the layout needs shrinks it to fit; a wide enough one keeps the matched scale.
TEST_F(InterfaceTest, AMinimumSizeShrinksTheLayoutOnANarrowWindow) {
  canvas->minimumSize = {1400, 0};
  const struct {
    Vec2 window;
    float scale;
  } cases[] = {{{1280, 720}, 720 / 1080.0f}, {{420, 740}, 420 / 1400.0f}, {{768, 1024}, 768 / 1400.0f}};
  for (const auto& c : cases) {
    screen.SetScreenSize(c.window);
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-6f) << c.window.x << "x" << c.window.y;
    EXPECT_GE(canvas->size().x, 1400 - 1e-3f) << c.window.x << "x" << c.window.y;
  }
}

TEST_F(InterfaceTest, BlockerRectanglesFeedTheHitTest) {
  RectTransform* pause = AddRect("btn_Pause", {-560, 300}, {120, 120});
  RectTransform* hidden = AddRect("hidden", {0, 0}, {300, 300});
  hidden->gameObject().SetActive(false);
  RectTransform* gone = AddRect("gone", {300, 0}, {300, 300});
  Frame();
  const std::vector<Ref<RectTransform>> blockers{pause, hidden, gone, nullptr};
  scene->Destroy(&gone->gameObject());
  Frame();
  const std::vector<UiRect> rects = ScreenRects(blockers);
  ASSERT_EQ(rects.size(), 1u);  // the inactive and the destroyed ones block nothing
  const Vec2 c = rects[0].pos;
  EXPECT_NEAR(c.x, 640 - 560 * 2 / 3.0f, 0.01f);
  EXPECT_TRUE(Sys::UIIntersects(rects, c));
  EXPECT_TRUE(Sys::UIIntersects(rects, c + Vec2{39, -39}));
  EXPECT_FALSE(Sys::UIIntersects(rects, c + Vec2{41, 0}));
  EXPECT_FALSE(Sys::UIIntersects(rects, {640, 360}));
}

TEST_F(InterfaceTest, TapCentreOfNamedActiveElements) {
  Object* main = &AddScreen("scr_Main")->gameObject();
  AddRect("btn_TapToStart", {100, -200}, {300, 100}, main, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0});
  AddRect("btn_Hidden", {0, 0}, {100, 100}, main)->gameObject().SetActive(false);
  scene->CreateObject("go_NotInterface");
  Frame();
  Vec2 at{-1, -1};
  ASSERT_TRUE(TapCentreOf(*scene, "btn_TapToStart", at));
  // The pivot is the bottom-left corner: the centre is half the size further.
  EXPECT_NEAR(at.x, 640 + (100 + 150) * 2 / 3.0f, 0.01f);
  EXPECT_NEAR(at.y, 360 + (-200 + 50) * 2 / 3.0f, 0.01f);
  EXPECT_FALSE(TapCentreOf(*scene, "btn_Hidden", at));
  EXPECT_FALSE(TapCentreOf(*scene, "btn_Missing", at));
  EXPECT_FALSE(TapCentreOf(*scene, "go_NotInterface", at));
  main->SetActive(false);
  EXPECT_FALSE(TapCentreOf(*scene, "btn_TapToStart", at));
}

}  // namespace
}  // namespace sledrun
