// The palette loader: which shared material parameter each palette field lands in, what it leaves
// alone, and the birds' colour rule.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "level/game_world.h"
#include "platform/engine/material.h"
#include "util/sys.h"

namespace sledrun {
namespace {

using Slot = std::shared_ptr<Material> Data::ColorizedMaterials::*;
using M = Data::ColorizedMaterials;

// The order is part of the test: Colors() keys its result by the index in this list, so the
// changed parameters in the ambient test come out in this order and its expected list follows it.
// A material left out here is invisible to that test, whatever a palette load does to it.
const Slot kAllSlots[] = {&M::mat_BackgroundGradient, &M::mat_HillGradient, &M::mat_Title, &M::mat_RoadGradient,
                          &M::mat_RoadGradientForeground, &M::mat_Obstacle_Stone, &M::mat_Obstacle_Branch,
                          &M::mat_Obstacle_Stump, &M::mat_Obstacle_Bird, &M::mat_Obstacle_Hedgehog,
                          &M::mat_Obstacle_Cloud, &M::mat_Cliff, &M::mat_SunFlare, &M::mat_PineTree,
                          &M::mat_LaunchPad, &M::mat_FinishFence, &M::mat_TreeTrunk, &M::mat_DustTrailParticle,
                          &M::mat_Snow, &M::mat_SnowForeground};
// The colour parameters that Colors() looks for. A parameter not named here can change without the
// ambient test noticing.
const char* const kColorNames[] = {"_Color", "_Color2", "_ColorGrad", "_ColorGrad1", "_ColorGrad2", "_SnowColor",
                                   "_AmbientColor"};

// Gives the colour fields values that differ from one another, so a field written to the wrong
// parameter shows up as a mismatch. The two gradient colours also differ in alpha, which makes a
// lost or forced alpha visible.
Data::Palette Distinct() {
  Data::Palette p;
  p.gradientTop = {0.1f, 0.2f, 0.3f, 0.9f};
  p.gradientBottom = {0.4f, 0.5f, 0.6f, 0.8f};
  p.road = {0.7f, 0.1f, 0.2f, 1};
  p.roadForeground = {0.2f, 0.7f, 0.1f, 1};
  p.ambient = {0.3f, 0.3f, 0.9f, 1};
  p.sunType = SunType::None;
  p.sunFlareColor = {0.9f, 0.8f, 0.1f, 1};
  p.maxSunBrightness = 0.37f;
  return p;
}

// Every colour parameter of every listed material, by (material index, name).
std::map<std::pair<int, std::string>, Rgba> Colors(const M& m) {
  // Copies the colours out, so the snapshot stays as it was when a later load writes to the same
  // materials. A parameter that a material does not have gets no entry.
  std::map<std::pair<int, std::string>, Rgba> out;
  for (int i = 0; i < static_cast<int>(std::size(kAllSlots)); ++i)
    for (const char* name : kColorNames)
      if (const Rgba* c = (m.*kAllSlots[i])->properties().FindColor(name)) out[{i, name}] = *c;
  return out;
}

// Builds a fresh game world for each test. materials() returns the live shared set, so what is
// read through it reflects the latest load.
class LoadColorPaletteTest : public ::testing::Test {
 protected:
  GameWorld world{2};
  const M& materials() { return world.data().colorizedMaterials; }
};

// Loads one palette, then walks a table of pointers to members: slot picks the material, field
// picks the palette colour that its parameter must hold. Snow is the odd one, as its _AmbientColor
// takes the road colour and not the ambient one.
TEST_F(LoadColorPaletteTest, EachFieldLandsInItsParameters) {
  const Data::Palette p = Distinct();
  world.gc().LoadColorPalette(p);
  struct Case {
    Slot slot;
    const char* param;
    Rgba Data::Palette::*field;
  };
  const Case cases[] = {
      {&M::mat_BackgroundGradient, "_Color", &Data::Palette::gradientTop},
      {&M::mat_BackgroundGradient, "_Color2", &Data::Palette::gradientBottom},
      {&M::mat_HillGradient, "_Color", &Data::Palette::gradientTop},
      {&M::mat_HillGradient, "_Color2", &Data::Palette::gradientBottom},
      {&M::mat_Title, "_Color", &Data::Palette::gradientTop},
      {&M::mat_Title, "_Color2", &Data::Palette::gradientBottom},
      {&M::mat_PineTree, "_Color", &Data::Palette::gradientTop},
      {&M::mat_PineTree, "_Color2", &Data::Palette::gradientBottom},
      {&M::mat_TreeTrunk, "_ColorGrad1", &Data::Palette::gradientTop},
      {&M::mat_TreeTrunk, "_ColorGrad2", &Data::Palette::gradientBottom},
      {&M::mat_RoadGradient, "_ColorGrad1", &Data::Palette::road},
      {&M::mat_DustTrailParticle, "_Color", &Data::Palette::road},
      {&M::mat_RoadGradientForeground, "_ColorGrad1", &Data::Palette::roadForeground},
      {&M::mat_Obstacle_Stone, "_SnowColor", &Data::Palette::road},
      {&M::mat_Obstacle_Branch, "_SnowColor", &Data::Palette::road},
      {&M::mat_Obstacle_Stump, "_SnowColor", &Data::Palette::road},
      {&M::mat_Snow, "_Color", &Data::Palette::gradientTop},
      {&M::mat_Snow, "_Color2", &Data::Palette::gradientBottom},
      {&M::mat_Snow, "_AmbientColor", &Data::Palette::road},
      {&M::mat_SnowForeground, "_AmbientColor", &Data::Palette::roadForeground},
      {&M::mat_Cliff, "_SnowColor", &Data::Palette::road},
      {&M::mat_SunFlare, "_Color", &Data::Palette::sunFlareColor},
      {&M::mat_PineTree, "_AmbientColor", &Data::Palette::ambient},
      {&M::mat_LaunchPad, "_AmbientColor", &Data::Palette::ambient},
      {&M::mat_FinishFence, "_AmbientColor", &Data::Palette::ambient},
      {&M::mat_TreeTrunk, "_AmbientColor", &Data::Palette::ambient},
      {&M::mat_Cliff, "_AmbientColor", &Data::Palette::ambient},
      {&M::mat_Obstacle_Stone, "_AmbientColor", &Data::Palette::ambient},
      {&M::mat_Obstacle_Branch, "_AmbientColor", &Data::Palette::ambient},
      {&M::mat_Obstacle_Stump, "_AmbientColor", &Data::Palette::ambient},
      {&M::mat_Obstacle_Bird, "_AmbientColor", &Data::Palette::ambient},
      {&M::mat_Obstacle_Hedgehog, "_AmbientColor", &Data::Palette::ambient},
      {&M::mat_Obstacle_Cloud, "_AmbientColor", &Data::Palette::ambient},
  };
  for (const Case& c : cases) {
    // Applying the slot gives the shared pointer in the set, and the outer star reaches the
    // material behind it.
    const Material& mat = *(materials().*c.slot);
    EXPECT_EQ(mat.GetColor(c.param), p.*c.field) << mat.name << " " << c.param;
  }
  // Written even though this palette shows no sun.
  EXPECT_FLOAT_EQ(materials().mat_SunFlare->GetFloat("_Brightness"), 0.37f);
}

// Both deep colours must be read before the load, since afterwards there would be nothing left to
// compare with. The load does write _ColorGrad1 on these same two materials.
TEST_F(LoadColorPaletteTest, RoadsKeepTheirAuthoredDeepColour) {
  const Rgba road = materials().mat_RoadGradient->GetColor("_ColorGrad2");
  const Rgba strip = materials().mat_RoadGradientForeground->GetColor("_ColorGrad2");
  world.gc().LoadColorPalette(Distinct());
  EXPECT_EQ(materials().mat_RoadGradient->GetColor("_ColorGrad2"), road);
  EXPECT_EQ(materials().mat_RoadGradientForeground->GetColor("_ColorGrad2"), strip);
}

// Loads the same palette twice with just the ambient colour changed in between. The baseline is
// taken after the first load, so the differences come from that one field and not from the colours
// the level started with.
TEST_F(LoadColorPaletteTest, AmbientOnlyChangeTouchesOnlyTheAmbientTints) {
  Data::Palette a = Distinct();
  world.gc().LoadColorPalette(a);
  const auto before = Colors(materials());
  a.ambient = {0.9f, 0.5f, 0.1f, 1};
  world.gc().LoadColorPalette(a);
  const auto after = Colors(materials());
  // The loop below walks the second snapshot, so a parameter that had vanished would pass unseen
  // without this check. One that had newly appeared would make at() throw.
  ASSERT_EQ(before.size(), after.size());

  std::vector<std::string> changed;
  for (const auto& [key, value] : after)
    if (!(before.at(key) == value)) changed.push_back((materials().*kAllSlots[key.first])->name + " " + key.second);
  // Snow and SnowForeground are absent although they have an _AmbientColor, because theirs follows
  // the road colours.
  const std::vector<std::string> expected = {
      "Obstacle_Stone _AmbientColor",   "Obstacle_Branch _AmbientColor", "Obstacle_Stump _AmbientColor",
      "Obstacle_Bird _AmbientColor",    "Obstacle_Hedgehog _AmbientColor", "Obstacle_Cloud _AmbientColor",
      "Cliff _AmbientColor",            "PineTree _AmbientColor",         "LaunchPad _AmbientColor",
      "FinishFence _AmbientColor",      "TreeTrunk _AmbientColor"};
  EXPECT_EQ(changed, expected);
}

// The birds' colour is worked out from the average of the two gradient colours: hue turned by half
// a circle, saturation kept, value raised by 0.5 if the sky is dark. Sets up a sky with a known
// average and converts the birds' colour back to HSV to compare.
TEST_F(LoadColorPaletteTest, BirdsTakeTheOppositeHueOfTheMidSky) {
  struct Case {
    float h, s, v;            // the mid sky
    float birdH, birdV;       // what the birds get
  };
  // Hue 0.75 plus 0.5 wraps to 0.25, and value 0.2 becomes 0.7. Hue 0.1 goes to 0.6 without
  // wrapping, and value 0.32 is already kept. The expected hues stay clear of 0 and 1, where a
  // tiny error could jump to the other end and fail the plain comparison.
  const Case cases[] = {
      {0.75f, 0.6f, 0.2f, 0.25f, 0.7f},  // a dark sky: brighter birds
      {0.6f, 0.5f, 0.8f, 0.1f, 0.8f},    // a bright one: same value
      {0.1f, 0.4f, 0.32f, 0.6f, 0.32f},  // just bright enough to stay
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "sky hue " << c.h << " value " << c.v);
    Data::Palette p = Distinct();
    // Top and bottom average to the mid sky.
    const Rgba mid = Sys::HSVToRGB(c.h, c.s, c.v);
    // The offsets of 0.05 cancel out in the average, yet keep top and bottom apart, so using just
    // one of them would give a wrong colour.
    p.gradientTop = {mid.r + 0.05f, mid.g + 0.05f, mid.b + 0.05f, 1};
    p.gradientBottom = {mid.r - 0.05f, mid.g - 0.05f, mid.b - 0.05f, 0.5f};
    world.gc().LoadColorPalette(p);
    const Rgba bird = materials().mat_Obstacle_Bird->GetColor("_ColorGrad");
    float h, s, v;
    Sys::RGBToHSV(bird, h, s, v);
    EXPECT_NEAR(h, c.birdH, 1e-3f);
    EXPECT_NEAR(s, c.s, 1e-3f);
    EXPECT_NEAR(v, c.birdV, 1e-3f);
    // The two alphas average to 0.75, so this shows that the birds do not take their alpha from
    // the sky.
    EXPECT_EQ(bird.a, 1.0f);
  }
}

}  // namespace
}  // namespace sledrun
