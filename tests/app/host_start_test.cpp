// A window's start-up builds the scene on a worker while the renderer readies its driver: the game it
// builds must be the one built on the thread that runs it, event for event and pixel for pixel.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/host.h"
#include "platform/engine/interface_query.h"
#include "platform/engine/step_frame.h"
#include "platform/headless/memory_preferences.h"
#include "platform/headless/recorded_analytics.h"
#include "platform/headless/recorded_device.h"
#include "platform/headless/silent_audio.h"
#include "platform/sdl/sdl_fonts.h"
#include "platform/sdl/sdl_renderer.h"

namespace sledrun {
namespace {

constexpr int kFrames = 480;  // the menu, the start control's tap and the first seconds of the ride

struct Started {
  std::string events;
  std::vector<uint8_t> pixels;
};

// One start-up on the offscreen window, the start control tapped after the first frame, and the last
// frame drawn and read back.
Started StartAndRide(bool besideRenderer) {
  Started out;
  std::FILE* log = std::tmpfile();
  if (!log) {
    ADD_FAILURE() << "no temporary file";
    return out;
  }
  {
    SdlRendererOptions o;
    o.width = 480;
    o.height = 270;
    o.vsync = false;
    Backends b;
    b.renderer = SdlRenderer::Create(o);
    if (!b.renderer.get()) {
      ADD_FAILURE() << "the offscreen video driver is missing";
      std::fclose(log);
      return out;
    }
    b.prefs = std::make_unique<MemoryPreferences>();
    b.input = std::make_unique<QueuedInput>();
    b.audio = std::make_unique<SilentAudio>();
    b.fonts = SdlFonts::Create();
    b.device = std::make_unique<RecordedDevice>(std::vector<std::string>{"en"});
    b.analytics = std::make_unique<RecordedAnalytics>();
    Host host(std::move(b), log);
    if (besideRenderer)
      host.StartGameBesideRenderer();
    else
      host.StartGame();
    for (int f = 0; f < kFrames; ++f) {
      host.Frame(kHeadlessFrameStep);
      if (Vec2 at; f == 0 && TapCentreOf(host.scene(), "btn_TapToStart", at)) {
        host.input()->PointerDown(QueuedInput::Source::Script, at);
        host.input()->PointerUp(QueuedInput::Source::Script, at);
      }
    }
    host.Draw();
    int w = 0, h = 0;
    EXPECT_TRUE(host.renderer()->ReadPixels(out.pixels, w, h));
    host.Present();
  }
  std::rewind(log);
  for (int c; (c = std::fgetc(log)) != EOF;) out.events.push_back(static_cast<char>(c));
  std::fclose(log);
  return out;
}

TEST(HostStart, TheSceneBuiltBesideTheRenderersPreparingIsTheSameGame) {
  const Started here = StartAndRide(false);
  const Started beside = StartAndRide(true);
  ASSERT_NE(here.events.find("\"to\":\"game\""), std::string::npos) << "the ride never started:\n" << here.events;
  EXPECT_EQ(beside.events, here.events);
  ASSERT_FALSE(here.pixels.empty());
  EXPECT_TRUE(beside.pixels == here.pixels) << "the drawn frames differ";
}

}  // namespace
}  // namespace sledrun
