// The input script's taps: a press and release in one frame at the element's centre, and a tap on a
// missing element reported while the rest of the script plays on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/script_input.h"
#include "platform/log.h"

namespace sledrun {
namespace {

TEST(ScriptTap, ParsesTheElementsName) {
  const ScriptParse p = ParseInputScript("1.5 tap btn_TapToStart\n");
  ASSERT_TRUE(p.ok()) << p.error;
  ASSERT_EQ(p.events.size(), 1u);
  EXPECT_EQ(p.events[0].kind, ScriptEvent::Kind::Tap);
  EXPECT_EQ(p.events[0].key, "btn_TapToStart");
  EXPECT_DOUBLE_EQ(p.events[0].time, 1.5);
  for (const char* bad : {"1 tap\n", "1 tap a b\n"}) {
    const ScriptParse e = ParseInputScript(bad);
    EXPECT_FALSE(e.ok()) << bad;
    EXPECT_EQ(e.errorLine, 1);
  }
}

TEST(ScriptTap, PressesAndReleasesAtTheCentreInOneFrameAndReportsWhatItCannotFind) {
  std::vector<std::string> log;
  SetLogSink([&](std::string_view line) { log.emplace_back(line); });
  ScriptInput input(ParseInputScript("0.1 tap btn_Gone\n0.2 tap btn_Here\n0.3 down 5 5\n").events, {1280, 720});
  input.SetLocate([](std::string_view name, Vec2& at) {
    if (name != "btn_Here") return false;
    at = {300, 200};
    return true;
  });

  input.NewFrame(0.1);
  EXPECT_FALSE(input.PointerPressed());
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("'btn_Gone'"), std::string::npos) << log[0];

  input.NewFrame(0.2);
  EXPECT_TRUE(input.PointerPressed());
  EXPECT_TRUE(input.PointerReleased());
  EXPECT_FALSE(input.PointerHeld());
  EXPECT_EQ(input.PointerPosition(), (Vec2{300, 200}));

  input.NewFrame(0.3);
  EXPECT_TRUE(input.PointerPressed()) << "the script went on";
  EXPECT_TRUE(input.PointerHeld());
  SetLogSink({});
}

}  // namespace
}  // namespace sledrun
