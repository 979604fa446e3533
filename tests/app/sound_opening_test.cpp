// The host opens the sound device in the first frame after one was presented, whichever way frames
// are presented, and only once: the first picture never waits for the sound system.
#include <gtest/gtest.h>

#include <memory>

#include "app/host.h"
#include "platform/engine/step_frame.h"
#include "platform/headless/deferred_audio.h"
#include "platform/headless/memory_preferences.h"
#include "platform/headless/null_renderer.h"
#include "platform/headless/silent_audio.h"
#include "platform/sdl/sdl_fonts.h"

namespace sledrun {
namespace {

TEST(SoundOpening, TheDeviceOpensInTheFrameAfterTheFirstPresentAndOnlyThen) {
  for (const bool paced : {false, true}) {
    SCOPED_TRACE(paced ? "window's paced present" : "plain present");
    int opened = 0;
    MemoryPreferences prefs;
    DeferredAudio audio([&] {
      ++opened;
      return std::make_unique<SilentAudio>();
    });
    Backends b;
    b.prefs = Backend<Preferences>::Lent(&prefs);
    b.audio = Backend<Audio>::Lent(&audio);
    b.input = std::make_unique<QueuedInput>();
    b.renderer = std::make_unique<NullRenderer>(Vec2{1280, 720});
    SdlFontsOptions fonts;
    fonts.drawGlyphs = false;
    b.fonts = SdlFonts::Create(fonts);
    Host host(std::move(b));
    host.StartGame();
    host.Frame(kHeadlessFrameStep);
    host.Draw();
    EXPECT_EQ(opened, 0) << "the first frame is built and drawn without the device";
    paced ? host.PresentPaced() : host.Present();
    EXPECT_EQ(opened, 0) << "presenting is not yet showing, on the web";
    host.Frame(kHeadlessFrameStep);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(audio.DeviceOpen());
    for (int i = 0; i < 3; ++i) {
      host.Draw();
      paced ? host.PresentPaced() : host.Present();
      host.Frame(kHeadlessFrameStep);
    }
    EXPECT_EQ(opened, 1);
  }
}

}  // namespace
}  // namespace sledrun
