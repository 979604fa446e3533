// The window's own events on the offscreen driver: quit requests, F11 fullscreen, and the listeners that
// other SDL backends use to see every event.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/sdl/sdl_renderer.h"

namespace sledrun {
namespace {

// These tests drive a real renderer on SDL's offscreen driver. They push events onto SDL's own
// queue, let PumpEvents drain it, and read the effect from its return value, the window's state or
// a listener. SetUp makes a new renderer for each test and leaves the queue empty. The sleep test
// pushes nothing: it changes the scene, draws and presents it, then reads SDL's screen saver
// state.
class SdlWindowEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL reads the driver's name when its video starts, so this has to come before Create.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    SdlRendererOptions o;
    o.width = 64;
    o.height = 48;
    o.vsync = false;
    renderer = SdlRenderer::Create(o);
    ASSERT_NE(renderer, nullptr);
    // Making a window can queue events of its own. They are dropped so that a test's first
    // PumpEvents sees only what the test pushed.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  static void PushKey(SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    SDL_PushEvent(&e);
  }
  std::unique_ptr<SdlRenderer> renderer;
};

TEST_F(SdlWindowEvents, QuitEventIsReportedOnce) {
  EXPECT_FALSE(renderer->PumpEvents());
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  EXPECT_TRUE(renderer->PumpEvents());
  // The quit belongs to the call that took it off the queue and is not remembered for the next
  // one.
  EXPECT_FALSE(renderer->PumpEvents());
}

TEST_F(SdlWindowEvents, F11TogglesFullscreenButAHeldKeyDoesNotFlicker) {
  ASSERT_FALSE(renderer->IsFullscreen());
  PushKey(SDLK_F11);
  renderer->PumpEvents();
  EXPECT_TRUE(renderer->IsFullscreen());
  EXPECT_TRUE(SDL_GetWindowFlags(renderer->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
  PushKey(SDLK_F11, /*repeat=*/true);
  renderer->PumpEvents();
  EXPECT_TRUE(renderer->IsFullscreen());
  PushKey(SDLK_F11);
  renderer->PumpEvents();
  EXPECT_FALSE(renderer->IsFullscreen());
}

TEST_F(SdlWindowEvents, ListenersSeeEveryEventUntilRemoved) {
  struct Recorder : SdlEventListener {
    std::vector<SDL_Keycode> keys;
    void OnSdlEvent(const SDL_Event& e) override {
      if (e.type == SDL_KEYDOWN) keys.push_back(e.key.keysym.sym);
    }
  } recorder;
  renderer->AddEventListener(&recorder);
  PushKey(SDLK_SPACE);
  PushKey(SDLK_F11);
  renderer->PumpEvents();
  // The recorder is a local that the renderer knows by pointer, so it is taken off before it goes
  // out of scope.
  renderer->RemoveEventListener(&recorder);
  PushKey(SDLK_ESCAPE);
  renderer->PumpEvents();
  EXPECT_EQ(recorder.keys, (std::vector<SDL_Keycode>{SDLK_SPACE, SDLK_F11}));
}

TEST_F(SdlWindowEvents, ScreenIsTheWindowInPixelsOnADisplayWithoutScaling) {
  EXPECT_EQ(renderer->ScreenSize().x, 64);
  EXPECT_EQ(renderer->ScreenSize().y, 48);
  EXPECT_FLOAT_EQ(renderer->pixelDensity(), 1.0f);
  EXPECT_FALSE(renderer->driverName().empty());
}

}  // namespace
}  // namespace sledrun

#include "platform/engine/frame_builder.h"
#include "platform/engine/scene.h"

namespace sledrun {
namespace {

TEST_F(SdlWindowEvents, TheScreenStaysAwakeWhileTheGameAsksForIt) {
  Scene scene;
  FrameBuilder builder;
  scene.time().sleepTimeout = kNeverSleep;
  builder.Draw(scene, *renderer);
  renderer->Present();
  EXPECT_FALSE(SDL_IsScreenSaverEnabled());
  scene.time().sleepTimeout = 0;
  builder.Draw(scene, *renderer);
  renderer->Present();
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

}  // namespace
}  // namespace sledrun
