// The palette browser: wrap-around in both directions, what it applies and mirrors, its label following
// the level builder, its controls and its pause key, and none of it in a run without development keys.
#include "theme/bg_color_switcher.h"

#include <gtest/gtest.h>

#include "core/globals.h"
#include "platform/engine/graphic.h"
#include "platform/engine/material.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/text.h"
#include "platform/headless/null_renderer.h"
#include "platform/headless/silent_audio.h"
#include "theme/color_customization.h"
#include "ui/run_world.h"

namespace sledrun {
namespace {

// Runs the palette browser inside a whole headless game and checks that the palette in force, the
// shared materials and the browser's label agree after a change. The tests drive it by direct
// calls, by taps on its controls and by key M, and read the outcome through small lookup helpers.
// The switcher component is found even in a run without development keys; its label and panel are
// what such a run lacks. The last test needs no game, just a bare scene with sound.
BgColorSwitcher& BrowserOf(RunWorld& w) { return *w.scene().FindComponent<BgColorSwitcher>(); }
// Hands out a reference into the shared data, so callers can compare palettes by address; at()
// throws on a set number out of range.
const std::vector<Data::Palette>& SetOf(RunWorld& w, int d) { return w.g().data->paletteSet.at(static_cast<size_t>(d)).palette; }

// A run started with --dev-keys on level 0.
class PaletteBrowser : public ::testing::Test {
 protected:
  // The null pointers leave out the preference store and the renderer that other tests pass in.
  // The final true is the development keys: without it there is no label for Label() to read.
  RunWorld w{0, "en_GB", nullptr, nullptr, true};
  BgColorSwitcher& browser() { return BrowserOf(w); }
  std::string Label() { return browser().txt_Current_Daytime->text; }
  const Data::Palette& Shown() { return *w.g().currentPalette; }
  const std::vector<Data::Palette>& Set(int d) { return SetOf(w, d); }
  const Data::ColorizedMaterials& Materials() { return w.g().data->colorizedMaterials; }
};

TEST_F(PaletteBrowser, LoadDaytimeShowsTheSetsFirstPaletteEverywhere) {
  browser().LoadDaytime(3);
  // Compares addresses, not colours: the palette in force must be the element of the set itself,
  // so an equal copy would fail.
  EXPECT_EQ(&Shown(), &Set(3)[0]);
  EXPECT_EQ(Label(), "Daytime: 3  |  Palette: 0");
  EXPECT_EQ(Materials().mat_BackgroundGradient->GetColor("_Color"), Set(3)[0].gradientTop);
  ASSERT_TRUE(browser().cc);
  EXPECT_EQ(browser().cc->mainGradTopColor, Set(3)[0].gradientTop);
  EXPECT_EQ(browser().cc->sunType, Set(3)[0].sunType);
  EXPECT_EQ(browser().cc->sunBrightness, Set(3)[0].maxSunBrightness);
}

// Loading a set starts at palette 0, so one step back must land on n - 1 and one step forward from
// there on 0 again. The last step forward reads palette 1, so the set needs at least two palettes.
TEST_F(PaletteBrowser, PalettesWrapAroundAtBothEnds) {
  browser().LoadDaytime(1);
  const int n = static_cast<int>(Set(1).size());
  browser().PrevPalette();
  EXPECT_EQ(browser().paletteID, n - 1);
  EXPECT_EQ(&Shown(), &Set(1)[static_cast<size_t>(n - 1)]);
  EXPECT_EQ(Label(), "Daytime: 1  |  Palette: " + std::to_string(n - 1));
  browser().NextPalette();
  EXPECT_EQ(browser().paletteID, 0);
  EXPECT_EQ(Label(), "Daytime: 1  |  Palette: 0");
  browser().NextPalette();
  EXPECT_EQ(&Shown(), &Set(1)[1]);
  EXPECT_EQ(Materials().mat_RoadGradient->GetColor("_ColorGrad1"), Set(1)[1].road);
}

// Taps on the browser's controls, from the jump lesson's palette (set 0, palette 1).
TEST_F(PaletteBrowser, ItsControlsBrowseFromThePaletteInForce) {
  // The steps below count from here. A browser that started from its own zero instead of the
  // palette in force would show palette 1, not 2, after the first tap.
  ASSERT_EQ(Label(), "Daytime: 0  |  Palette: 1");
  struct Step {
    const char* control;
    int daytime, palette;
  };
  // The steps share one run, so their order matters: 0/1 goes to 0/2, back to 0/1 and 0/0, then
  // the daytime button jumps to 2/0 and next gives 2/1.
  for (const Step s : {Step{"btn_NextPalette", 0, 2}, Step{"btn_PrevPalette", 0, 1}, Step{"btn_PrevPalette", 0, 0},
                       Step{"btn_Daytime2", 2, 0}, Step{"btn_NextPalette", 2, 1}}) {
    SCOPED_TRACE(s.control);
    w.TapNow(s.control);
    const Data::Palette& expected = Set(s.daytime)[static_cast<size_t>(s.palette)];
    EXPECT_EQ(&Shown(), &expected);
    EXPECT_EQ(Materials().mat_BackgroundGradient->GetColor("_Color"), expected.gradientTop);
    EXPECT_EQ(Label(), "Daytime: " + std::to_string(s.daytime) + "  |  Palette: " + std::to_string(s.palette));
  }
}

// Picks 3/0 by hand first, so that the builder's own choice of 0/1 after the restart is a visible
// change in both the palette and the label.
TEST_F(PaletteBrowser, TheLabelFollowsTheLevelBuilderWhenTheLevelIsBuiltAgain) {
  w.TapNow("btn_Daytime3");
  ASSERT_EQ(Label(), "Daytime: 3  |  Palette: 0");
  w.StartRun();
  w.TapNow("btn_Pause");
  w.Seconds(0.3);
  w.TapNow("btn_Restart");
  ASSERT_TRUE(w.RunUntil([&] { return w.Shown(w.menu().scr_Main); }, 3));
  EXPECT_EQ(&Shown(), &Set(0)[1]);
  EXPECT_EQ(Label(), "Daytime: 0  |  Palette: 1");
}

TEST(PaletteBrowserLabel, NamesTheBackflipLessonsPaletteAtStartUp) {
  RunWorld w(1, "en_GB", nullptr, nullptr, true);
  EXPECT_EQ(BrowserOf(w).txt_Current_Daytime->text, "Daytime: 1  |  Palette: 4");
}

// On a 4:3 tablet, the narrowest window: the browser inside it, and its longest label inside its box.
TEST(PaletteBrowserLayout, FitsATabletWindowWithItsLongestLabel) {
  NullRenderer screen({1024, 768});
  RunWorld w(0, "en_GB", nullptr, &screen, true);
  BgColorSwitcher& browser = BrowserOf(w);
  // The label differs by its numbers, so the set with the most palettes gives the longest one. Its
  // last palette is reached by loading palette 0 and stepping back once.
  int longest = 0;
  for (int d = 0; d < static_cast<int>(w.g().data->paletteSet.size()); ++d)
    if (SetOf(w, d).size() > SetOf(w, longest).size()) longest = d;
  browser.LoadDaytime(longest);
  browser.PrevPalette();
  Text& label = *browser.txt_Current_Daytime;
  ASSERT_EQ(label.text, "Daytime: " + std::to_string(longest) + "  |  Palette: " + std::to_string(SetOf(w, longest).size() - 1));
  w.Frame();
  EXPECT_LE(label.PreferredWidth(), label.gameObject().GetComponent<RectTransform>()->size().x);
  Object* panel = w.scene().FindIncludingInactive("PaletteBrowser");
  ASSERT_NE(panel, nullptr);
  // The rectangle's pos is its centre, so half the size is taken off and added to get the edges.
  const UiRect r = panel->GetComponent<RectTransform>()->ScreenRect();
  EXPECT_GE(r.pos.x - r.size.x / 2, 0);
  EXPECT_LE(r.pos.x + r.size.x / 2, 1024);
  EXPECT_GE(r.pos.y - r.size.y / 2, 0);
  EXPECT_LE(r.pos.y + r.size.y / 2, 768);
}

// Key M pauses and resumes a run, and the browser is on screen, only in a run started with --dev-keys.
TEST(PaletteBrowserKeys, KeyMPausesAndTheBrowserShowsOnlyWithDevelopmentKeys) {
  for (const bool devKeys : {false, true}) {
    SCOPED_TRACE(devKeys ? "--dev-keys" : "without --dev-keys");
    RunWorld w(0, "en_GB", nullptr, nullptr, devKeys);
    EXPECT_EQ(w.scene().FindIncludingInactive("PaletteBrowser") != nullptr, devKeys);
    EXPECT_EQ(static_cast<bool>(BrowserOf(w).txt_Current_Daytime), devKeys);
    w.StartRun();
    const double before = w.now();
    w.Key("M");
    w.Seconds(0.5);
    EXPECT_EQ(w.scene().time().timeScale, devKeys ? 0 : 1);
    EXPECT_EQ(w.audio().MasterVolume(), devKeys ? 0 : 1);
    // The frame that reads the key still advances game time by one step and the rest of the half
    // second adds nothing; without development keys the full 0.5 s passes.
    EXPECT_NEAR(w.now() - before, devKeys ? RunWorld::kStep : 0.5, 1e-3) << "game time stops on the frame of the key";
    w.Key("M");
    w.Frame();
    EXPECT_EQ(w.scene().time().timeScale, 1);
    EXPECT_EQ(w.audio().MasterVolume(), 1);
    EXPECT_EQ(w.g().gameState, State::game);
  }
}

// Pausing silences; resuming gives back the player's sound setting, never sound the player turned off.
TEST(BgColorSwitcherPauseTest, PauseTwiceRestoresTimeAndTheSoundSetting) {
  // With the setting at 0 the second call must leave the volume at 0, which a resume that simply
  // wrote 1 would fail.
  for (int settingsSound : {1, 0}) {
    SilentAudio audio;
    Scene scene(Services{nullptr, nullptr, nullptr, nullptr, &audio});
    Globals::Of(scene).settingsSound = settingsSound;
    auto* browser = scene.CreateObject("Switcher")->AddComponent<BgColorSwitcher>();
    browser->Pause();
    EXPECT_EQ(scene.time().timeScale, 0.0f);
    EXPECT_EQ(audio.MasterVolume(), 0.0f);
    browser->Pause();
    EXPECT_EQ(scene.time().timeScale, 1.0f);
    EXPECT_EQ(audio.MasterVolume(), static_cast<float>(settingsSound)) << "sound setting " << settingsSound;
  }
}

}  // namespace
}  // namespace sledrun
