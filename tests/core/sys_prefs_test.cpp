// How the typed helpers lay values out over the store's keys, and what they read back when keys
// are missing.
#include "core/sys_prefs.h"

#include <gtest/gtest.h>

#include "platform/headless/memory_preferences.h"

namespace sledrun {
namespace {

// Saves values through the typed helpers, looks at the raw keys they produce, and loads them back,
// so both the stored layout and the round trip are pinned. Other tests write raw keys first, to
// fix how edited, mistyped or missing values load. A change to a key suffix or text form would
// leave values in existing stores unread, even if saving and loading still agreed with each other.
class SysPrefsTest : public ::testing::Test {
 protected:
  MemoryPreferences prefs;
};

TEST_F(SysPrefsTest, BoolsAreStoredAsOneOrZero) {
  Sys::SaveBool(prefs, "t", true);
  Sys::SaveBool(prefs, "f", false);
  EXPECT_EQ(prefs.GetInt("t", -1), 1);
  // With a default of -1, a 0 here proves that false is written and not just left out.
  EXPECT_EQ(prefs.GetInt("f", -1), 0);
  EXPECT_TRUE(Sys::LoadBool(prefs, "t"));
  EXPECT_FALSE(Sys::LoadBool(prefs, "f"));
}

TEST_F(SysPrefsTest, ABoolIsTrueOnlyForAPositiveInt) {
  const struct {
    int stored;
    bool loaded;
  } cases[] = {{5, true}, {1, true}, {0, false}, {-1, false}};
  // The -1 row separates "above zero" from "not zero": 5 loads as true, -1 as false.
  for (auto c : cases) {
    prefs.SetInt("b", c.stored);
    EXPECT_EQ(Sys::LoadBool(prefs, "b"), c.loaded) << c.stored;
  }
  EXPECT_FALSE(Sys::LoadBool(prefs, "missing"));
  prefs.SetString("text", "1");
  EXPECT_FALSE(Sys::LoadBool(prefs, "text")) << "only an int counts";
}

TEST_F(SysPrefsTest, IntsAndFloatsUseTheirOwnTypeWithDefaultZero) {
  Sys::SaveInt(prefs, "i", -3);
  Sys::SaveFloat(prefs, "f", 2.5f);
  EXPECT_EQ(Sys::LoadInt(prefs, "i"), -3);
  EXPECT_EQ(Sys::LoadFloat(prefs, "f"), 2.5f);
  // The key holds the float 2.5, yet the int read gives 0 and not 2: values are not converted
  // between types.
  EXPECT_EQ(Sys::LoadInt(prefs, "f"), 0);
  EXPECT_EQ(Sys::LoadFloat(prefs, "i"), 0.0f);
  EXPECT_EQ(Sys::LoadInt(prefs, "missing"), 0);
}

TEST_F(SysPrefsTest, AVectorIsTwoFloatKeys) {
  Sys::SaveVector2(prefs, "pos", Vec2{1.5f, -2.0f});
  EXPECT_EQ(prefs.GetFloat("pos_X"), 1.5f);
  EXPECT_EQ(prefs.GetFloat("pos_Y"), -2.0f);
  EXPECT_EQ(Sys::LoadVector2(prefs, "pos"), (Vec2{1.5f, -2.0f}));
  EXPECT_EQ(Sys::LoadVector2(prefs, "missing"), (Vec2{0.0f, 0.0f}));
}

TEST_F(SysPrefsTest, AColourIsFourFloatKeysAndMissingIsOpaqueBlack) {
  Sys::SaveColor(prefs, "sky", Rgba{0.1f, 0.2f, 0.3f, 0.4f});
  EXPECT_EQ(prefs.GetFloat("sky_R"), 0.1f);
  EXPECT_EQ(prefs.GetFloat("sky_G"), 0.2f);
  EXPECT_EQ(prefs.GetFloat("sky_B"), 0.3f);
  EXPECT_EQ(prefs.GetFloat("sky_A"), 0.4f);
  EXPECT_EQ(Sys::LoadColor(prefs, "sky"), (Rgba{0.1f, 0.2f, 0.3f, 0.4f}));
  // Alpha falls back to 1 while the other channels fall back to 0.
  EXPECT_EQ(Sys::LoadColor(prefs, "missing"), (Rgba{0.0f, 0.0f, 0.0f, 1.0f}));
}

TEST_F(SysPrefsTest, ABoolArrayIsOneDigitPerElement) {
  Sys::SaveBoolArray(prefs, "coins", {true, false, true});
  EXPECT_EQ(prefs.GetString("coins"), "101");
  EXPECT_EQ(Sys::LoadBoolArray(prefs, "coins"), (std::vector<bool>{true, false, true}));

  Sys::SaveBoolArray(prefs, "none", {});
  EXPECT_TRUE(prefs.HasKey("none"));
  // A missing key would give back "x", so the empty result shows that an empty array is really
  // stored. Loading cannot tell the two apart: both give an empty array.
  EXPECT_EQ(prefs.GetString("none", "x"), "");
  EXPECT_TRUE(Sys::LoadBoolArray(prefs, "none").empty());
  EXPECT_TRUE(Sys::LoadBoolArray(prefs, "missing").empty());
}

TEST_F(SysPrefsTest, AnEditedBoolArrayReadsDigitsAboveZeroAsTrue) {
  prefs.SetString("coins", "20x1");
  // Each character keeps its place: 2 is true, 0 false, x false and 1 true. A character that is no
  // digit counts as false and is not skipped, so later elements do not shift.
  EXPECT_EQ(Sys::LoadBoolArray(prefs, "coins"), (std::vector<bool>{true, false, false, true}));
}

}  // namespace
}  // namespace sledrun
