// The palette browser: wrap-around in both directions, what it applies and mirrors, its label, pause.
#include "theme/bg_color_switcher.h"

#include <gtest/gtest.h>

#include "level/game_world.h"
#include "platform/engine/material.h"
#include "platform/headless/silent_audio.h"
#include "theme/color_customization.h"

namespace sledrun {
namespace {

class BgColorSwitcherTest : public ::testing::Test {
 protected:
  GameWorld world{0};
  BgColorSwitcher& browser() { return *world.scene().FindComponent<BgColorSwitcher>(); }
  const Data::Palette& Shown() { return *world.g().currentPalette; }
  const std::vector<Data::Palette>& Set(int d) { return world.data().paletteSet[static_cast<size_t>(d)].palette; }
};

TEST_F(BgColorSwitcherTest, LoadDaytimeShowsTheSetsFirstPaletteEverywhere) {
  browser().LoadDaytime(3);
  EXPECT_EQ(&Shown(), &Set(3)[0]);
  EXPECT_EQ(browser().txt_Current_Daytime, "Daytime: 3  |  Palette: 0");
  EXPECT_EQ(world.data().colorizedMaterials.mat_BackgroundGradient->GetColor("_Color"), Set(3)[0].gradientTop);
  ASSERT_TRUE(browser().cc);
  EXPECT_EQ(browser().cc->mainGradTopColor, Set(3)[0].gradientTop);
  EXPECT_EQ(browser().cc->sunType, Set(3)[0].sunType);
  EXPECT_EQ(browser().cc->sunBrightness, Set(3)[0].maxSunBrightness);
}

TEST_F(BgColorSwitcherTest, PalettesWrapAroundAtBothEnds) {
  browser().LoadDaytime(1);
  const int n = static_cast<int>(Set(1).size());
  browser().PrevPalette();
  EXPECT_EQ(browser().paletteID, n - 1);
  EXPECT_EQ(&Shown(), &Set(1)[static_cast<size_t>(n - 1)]);
  EXPECT_EQ(browser().txt_Current_Daytime, "Daytime: 1  |  Palette: " + std::to_string(n - 1));
  browser().NextPalette();
  EXPECT_EQ(browser().paletteID, 0);
  EXPECT_EQ(browser().txt_Current_Daytime, "Daytime: 1  |  Palette: 0");
  browser().NextPalette();
  EXPECT_EQ(&Shown(), &Set(1)[1]);
  EXPECT_EQ(world.data().colorizedMaterials.mat_RoadGradient->GetColor("_ColorGrad1"), Set(1)[1].road);
}

TEST(BgColorSwitcherPauseTest, PauseTwiceRestoresTimeAndVolume) {
  SilentAudio audio;
  Scene scene(Services{nullptr, nullptr, nullptr, nullptr, &audio});
  auto* browser = scene.CreateObject("Switcher")->AddComponent<BgColorSwitcher>();
  browser->Pause();
  EXPECT_EQ(scene.time().timeScale, 0.0f);
  EXPECT_EQ(audio.MasterVolume(), 0.0f);
  browser->Pause();
  EXPECT_EQ(scene.time().timeScale, 1.0f);
  EXPECT_EQ(audio.MasterVolume(), 1.0f);
}

}  // namespace
}  // namespace sledrun
