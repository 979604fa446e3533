// The window's place between start-ups: what counts as lying on a display, the store's five keys read
// back or refused when damaged, and the game's window on a virtual X server opening where it was left,
// or centred at its default size when that place is on no display.
#include "app/window_memory.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "core/pref_keys.h"
#include "platform/headless/memory_preferences.h"
#include "platform/sdl/sdl_renderer.h"
#include "run_binary.h"

namespace sledrun {
namespace {

TEST(WindowPlace, FitsOnlyWhollyInsideOneDisplay) {
  // Two displays side by side: 1920x1080 and, to its right, 1280x1024.
  const std::vector<WindowPlace> displays = {{0, 0, 1920, 1080, false}, {1920, 0, 1280, 1024, false}};
  struct Case {
    const char* name;
    WindowPlace place;
    bool fits;
  };
  const Case cases[] = {
      {"inside the first", {100, 100, 1280, 720, false}, true},
      {"inside the second", {2000, 50, 1000, 900, false}, true},
      {"the whole first display", {0, 0, 1920, 1080, false}, true},
      {"across the two", {1500, 100, 1280, 720, false}, false},
      {"on the second, taller than it", {2000, 0, 1000, 1050, false}, false},
      {"where a third display was", {3300, 0, 800, 600, false}, false},
      {"above every display", {100, -800, 800, 600, false}, false},
      {"no size", {100, 100, 0, 0, false}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(FitsADisplay(c.place, displays), c.fits) << c.name;
  EXPECT_FALSE(FitsADisplay({0, 0, 100, 100, false}, {})) << "no display at all";
}

TEST(WindowMemory, ThePlaceSavedIsThePlaceLoaded) {
  MemoryPreferences prefs;
  EXPECT_FALSE(LoadWindowPlace(prefs).has_value()) << "a first start-up has none";
  SaveWindowPlace(prefs, {-300, 40, 1000, 700, true});
  const std::optional<WindowPlace> p = LoadWindowPlace(prefs);
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ(p->x, -300) << "a display left of the primary one has negative coordinates";
  EXPECT_EQ(p->y, 40);
  EXPECT_EQ(p->width, 1000);
  EXPECT_EQ(p->height, 700);
  EXPECT_TRUE(p->fullscreen);
}

TEST(WindowMemory, ADamagedPlaceIsNoPlace) {
  struct Case {
    const char* name;
    void (*damage)(MemoryPreferences&);
  };
  const Case cases[] = {
      {"a key missing", [](MemoryPreferences& p) { p.DeleteKey(PrefKeys::kWindowY); }},
      {"a size of another type", [](MemoryPreferences& p) { p.SetString(PrefKeys::kWindowWidth, "wide"); }},
      {"too small", [](MemoryPreferences& p) { p.SetInt(PrefKeys::kWindowHeight, 20); }},
      {"too large", [](MemoryPreferences& p) { p.SetInt(PrefKeys::kWindowWidth, 100000); }},
      {"the flag as a float", [](MemoryPreferences& p) { p.SetFloat(PrefKeys::kWindowFullscreen, 1.0f); }},
  };
  for (const Case& c : cases) {
    MemoryPreferences prefs;
    SaveWindowPlace(prefs, {10, 10, 800, 600, false});
    c.damage(prefs);
    EXPECT_FALSE(LoadWindowPlace(prefs).has_value()) << c.name;
  }
}

// The game's window on a virtual X server of 1600x1000 and no window manager.
class WindowBinary : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  }
  testing::RunResult Run(const std::string& args) {
    return testing::RunSledrun("--seconds 0.5 --data-dir '" + data.path.string() + "' " + args,
                               "SDL_VIDEODRIVER=x11 ALSOFT_DRIVERS=null", "xvfb-run -a -s '-screen 0 1600x1000x24'");
  }
  std::unique_ptr<Preferences> Store() { return OpenPreferences(data.path.string()); }
  testing::TempDir data;
};

TEST_F(WindowBinary, OpensWhereItWasLeftAndCentredAtItsDefaultSizeWhenThatIsOffEveryDisplay) {
  ASSERT_EQ(Run("--window 800x600").exitCode, 0);
  {
    const std::optional<WindowPlace> first = LoadWindowPlace(*Store());
    ASSERT_TRUE(first.has_value()) << "a window's run saves its place";
    EXPECT_EQ(first->width, 800);
    EXPECT_EQ(first->height, 600);
    EXPECT_EQ(first->x, (1600 - 800) / 2) << "opened centred";
    EXPECT_FALSE(first->fullscreen);
    // As if the player had dragged it to the top-left corner before quitting.
    SaveWindowPlace(*Store(), {20, 30, 800, 600, false});
  }
  ASSERT_EQ(Run("").exitCode, 0);
  {
    const std::optional<WindowPlace> second = LoadWindowPlace(*Store());
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->x, 20);
    EXPECT_EQ(second->y, 30);
    EXPECT_EQ(second->width, 800) << "the size is remembered without --window";
    // Left on a display to the right that is no longer there.
    SaveWindowPlace(*Store(), {1700, 30, 800, 600, false});
  }
  ASSERT_EQ(Run("").exitCode, 0);
  const std::optional<WindowPlace> third = LoadWindowPlace(*Store());
  ASSERT_TRUE(third.has_value());
  EXPECT_EQ(third->width, 1280);
  EXPECT_EQ(third->height, 720);
  EXPECT_EQ(third->x, (1600 - 1280) / 2);
  EXPECT_EQ(third->y, (1000 - 720) / 2);
}

TEST_F(WindowBinary, ToolingRunsNeitherReadNorWriteIt) {
  ASSERT_EQ(testing::RunSledrun("--headless --frames 2 --data-dir '" + data.path.string() + "'").exitCode, 0);
  EXPECT_FALSE(LoadWindowPlace(*Store()).has_value());
}

}  // namespace
}  // namespace sledrun
