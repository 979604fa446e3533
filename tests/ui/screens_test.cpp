// The authored interface: every wording in both languages, every control bound, and every screen laid
// out inside the window with its texts fitting their boxes, on a desktop window, a wide phone and a 4:3
// tablet, in English and in Russian; and the reward pop-up as the real renderer draws it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/button.h"
#include "platform/engine/canvas.h"
#include "platform/engine/graphic.h"
#include "platform/engine/image.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/text.h"
#include "platform/headless/null_renderer.h"
#include "platform/sdl/sdl_renderer.h"
#include "core/tooltip_type.h"
#include "ui/lang.h"
#include "ui/run_world.h"

namespace sledrun {
namespace {

bool HasCyrillic(const std::string& s) {
  // Cyrillic letters are U+0400..U+04FF: lead bytes 0xD0..0xD3 in UTF-8.
  return std::any_of(s.begin(), s.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return b >= 0xD0 && b <= 0xD3;
  });
}
bool HasLatinLetter(const std::string& s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

template <class Fn>
void ForEachUnder(Object& o, Fn&& fn) {
  fn(o);
  for (Object* child : o.children()) ForEachUnder(*child, fn);
}

Object& CanvasOf(RunWorld& w) { return Canvas::All(w.scene()).front()->gameObject(); }

TEST(Screens, EveryWordingIsWrittenInEnglishAndInRussian) {
  RunWorld w(0);
  int wordings = 0;
  ForEachUnder(CanvasOf(w), [&](Object& o) {
    const Lang* lang = o.GetComponent<Lang>();
    if (!lang) return;
    ++wordings;
    SCOPED_TRACE(o.name);
    EXPECT_FALSE(lang->eng.empty());
    EXPECT_FALSE(HasCyrillic(lang->eng));
    // A wording without letters ("+100") is the same in both.
    if (HasLatinLetter(lang->eng)) {
      EXPECT_TRUE(HasCyrillic(lang->rus)) << lang->rus;
      EXPECT_FALSE(HasLatinLetter(lang->rus)) << lang->rus;
    } else {
      EXPECT_EQ(lang->rus, lang->eng);
    }
  });
  EXPECT_GT(wordings, 15);
}

TEST(Screens, EveryControlIsNamedForWhatItDoesAndBound) {
  RunWorld w(0);
  std::vector<std::string> names;
  ForEachUnder(CanvasOf(w), [&](Object& o) {
    const Button* b = o.GetComponent<Button>();
    if (!b) return;
    names.push_back(o.name);
    EXPECT_EQ(o.name.rfind("btn_", 0), 0u) << o.name;
    // The extra-coins control waits, switched off, for an advertisement service to earn its reward.
    if (o.name != "btn_RewardedCoins") {
      EXPECT_TRUE(static_cast<bool>(b->onClick)) << o.name;
    }
  });
  for (const char* expected : {"btn_TapToStart", "btn_SoundOn", "btn_SoundOff", "btn_Pause", "btn_Resume", "btn_Restart",
                               "btn_TapToStartOver", "btn_RewardedSecondChance", "btn_TapToContinue", "btn_RewardedCoins",
                               "btn_ExitYes", "btn_ExitNo", "btn_CloseTooltip"})
    EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
}

struct Window {
  const char* what;
  Vec2 pixels;
};

class ScreensLayout : public ::testing::TestWithParam<std::tuple<Window, const char*>> {};

// Every element of every screen inside the window, and every one-line text inside its own box.
TEST_P(ScreensLayout, EveryScreenFitsTheWindow) {
  const auto [window, language] = GetParam();
  NullRenderer screen(window.pixels);
  RunWorld w(0, language, nullptr, &screen);
  Menu& m = w.menu();
  for (const Ref<Object>& s : {m.scr_Main, m.scr_Game, m.scr_Pause, m.scr_GameOver, m.scr_ExitConfirm, m.scr_Finish,
                               m.scr_CoinsLabel, m.scr_RewardedCoins, m.tooltipJump, m.tooltipBackflip, m.tooltipPlane})
    s->SetActive(true);
  m.img_tooltipsContainer->gameObject().SetActive(true);
  m.btn_RewardedSecondChance->SetActive(true);
  // Six digits: three riders bought and as many coins again still fit.
  m.txt_MenuCoinsVal->text = m.txt_GameCoinsVal->text = "888 888";
  Canvas::All(w.scene()).front()->ForceRefresh();
  ForEachUnder(CanvasOf(w), [&](Object& o) {
    if (!o.activeInHierarchy() || o.name == "Canvas") return;
    auto* rt = o.GetComponent<RectTransform>();
    if (!rt || !(o.GetComponent<Graphic>() || o.GetComponent<Button>())) return;
    SCOPED_TRACE(o.name);
    const UiRect r = rt->ScreenRect();
    float halfWidth = r.size.x / 2;
    if (auto* t = o.GetComponent<Text>(); t && t->horizontalOverflow == HorizontalWrapMode::Overflow) {
      const float drawn = t->PreferredWidth() * std::fabs(o.lossyScale().x);  // in pixels
      EXPECT_LE(t->PreferredWidth(), rt->size().x + 0.5f) << t->text;
      halfWidth = std::min(halfWidth, drawn / 2);
    }
    EXPECT_GE(r.pos.x - halfWidth, -0.5f);
    EXPECT_LE(r.pos.x + halfWidth, window.pixels.x + 0.5f);
    EXPECT_GE(r.pos.y - r.size.y / 2, -0.5f);
    EXPECT_LE(r.pos.y + r.size.y / 2, window.pixels.y + 0.5f);
  });
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreensLayout,
                         ::testing::Combine(::testing::Values(Window{"desktop", {1280, 720}}, Window{"phone", {2340, 1080}},
                                                              Window{"tablet", {1024, 768}},
                                                              Window{"ultrawide", {2520, 1080}},
                                                              Window{"phone_portrait", {1080, 2340}},
                                                              Window{"narrow_portrait", {420, 740}},
                                                              Window{"tall_portrait", {1080, 2520}},
                                                              Window{"tablet_portrait", {768, 1024}}),
                                            ::testing::Values("en_US", "ru_RU")),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).what) + "_" + std::get<1>(info.param);
                         });

// The mean brightness of the drawn frame's middle third, where the pop-ups' panels lie.
// The real renderer on SDL's offscreen driver, unsynchronised, for pictures a test can measure.
std::unique_ptr<SdlRenderer> OffscreenRenderer() {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
  SdlRendererOptions o;
  o.vsync = false;
  return SdlRenderer::Create(o);
}

double MiddleBrightness(SdlRenderer& renderer) {
  std::vector<uint8_t> rgba;
  int width = 0, height = 0;
  EXPECT_TRUE(renderer.ReadPixels(rgba, width, height));
  double sum = 0;
  int n = 0;
  for (int y = height / 3; y < 2 * height / 3; ++y)
    for (int x = width / 3; x < 2 * width / 3; ++x, ++n) {
      const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
      sum += (p[0] + p[1] + p[2]) / 3.0;
    }
  return n ? sum / n : 0;
}

// The pop-up that only an earned reward opens, drawn over the finish screen by the offscreen renderer.
// With SLEDRUN_SHOTS_DIR set, the frames are also written there as PNG files.
TEST(ScreensDrawn, TheRewardPopUpCoversTheMiddleOfTheFinishScreen) {
  auto renderer = OffscreenRenderer();
  ASSERT_NE(renderer, nullptr);
  const char* dir = std::getenv("SLEDRUN_SHOTS_DIR");
  for (const char* language : {"en_US", "ru_RU"}) {
    SCOPED_TRACE(language);
    RunWorld w(0, language, nullptr, renderer.get());
    w.StartRun();
    w.PlaceRider(w.level().finishPosX - 8);
    ASSERT_TRUE(w.RunUntil([&] { return w.g().gameState == State::finish; }, 2));
    w.Seconds(2.3);
    auto middle = [&] {
      w.Draw();
      return MiddleBrightness(*renderer);
    };
    const double before = middle();
    if (dir) renderer->SavePng(std::string(dir) + "/finish_" + language + ".png");
    renderer->Present();
    w.gc().AddRewardedCoins();
    w.Seconds(0.3);
    const double after = middle();
    if (dir) renderer->SavePng(std::string(dir) + "/reward_" + language + ".png");
    renderer->Present();
    EXPECT_GT(std::fabs(after - before), 10) << "the pop-up's dark panel over the bright snow and sky";
  }
}

// Each tooltip, brought up by the run over a level in play, drawn by the offscreen renderer: its dark
// panel over the bright snow and sky. With SLEDRUN_SHOTS_DIR set, the frames are written there too.
TEST(ScreensDrawn, EachTooltipCoversTheMiddleOfTheStoppedGame) {
  auto renderer = OffscreenRenderer();
  ASSERT_NE(renderer, nullptr);
  const char* dir = std::getenv("SLEDRUN_SHOTS_DIR");
  const std::pair<TooltipType, const char*> tooltips[] = {
      {TooltipType::Jump, "jump"}, {TooltipType::Backflip, "backflip"}, {TooltipType::Plane, "plane"}};
  for (const char* language : {"en_US", "ru_RU"})
    for (const auto& [type, name] : tooltips) {
      SCOPED_TRACE(std::string(language) + " " + name);
      // A level at midday: the snow and sky are bright.
      RunWorld w(4, language, nullptr, renderer.get());
      w.StartRun();
      w.Seconds(1);
      auto middle = [&] {
        w.Draw();
        const double b = MiddleBrightness(*renderer);
        renderer->Present();
        return b;
      };
      const double before = middle();
      w.gc().OnTooltipDue(type);
      ASSERT_TRUE(w.RunUntil([&] { return w.g().gameState == State::pause; }, 1));
      w.Frame();
      const double after = middle();
      if (dir) {
        w.Draw();
        renderer->SavePng(std::string(dir) + "/tooltip_" + name + "_" + language + ".png");
        renderer->Present();
      }
      EXPECT_LT(after, before - 30) << "before " << before;
    }
}

}  // namespace
}  // namespace sledrun
