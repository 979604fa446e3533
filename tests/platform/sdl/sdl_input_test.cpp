// The window's input backend fed with SDL events: mouse and touch positions turned into pixels from
// the bottom-left, SDL's mouse copies of touches ignored, the first touch only, the space bar as the
// pointer, Escape and the Android key as back, and letting go when the window loses focus.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_renderer.h"

namespace sledrun {
namespace {

class SdlInputEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    SdlRendererOptions o;
    o.width = 200;
    o.height = 100;
    o.vsync = false;
    renderer = SdlRenderer::Create(o);
    ASSERT_NE(renderer, nullptr);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    input = std::make_unique<SdlInput>(*renderer);
    screen = renderer->ScreenSize();
    k = renderer->pixelDensity();
  }
  void TearDown() override {
    input.reset();
    renderer.reset();
  }
  void Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    input->OnSdlEvent(e);
  }
  void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    input->OnSdlEvent(e);
  }
  void KeyEvent(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    input->OnSdlEvent(e);
  }
  std::unique_ptr<SdlRenderer> renderer;
  std::unique_ptr<SdlInput> input;
  Vec2 screen;
  float k = 1;
};

TEST_F(SdlInputEvents, TheLeftButtonIsThePointerInPixelsFromTheBottomLeft) {
  Mouse(SDL_MOUSEBUTTONDOWN, 20, 10);
  input->NewFrame(0);
  EXPECT_TRUE(input->PointerPressed());
  EXPECT_EQ(input->PointerPosition(), (Vec2{20 * k, screen.y - 10 * k}));
  Mouse(SDL_MOUSEBUTTONUP, 25, 15);
  input->NewFrame(0);
  EXPECT_TRUE(input->PointerReleased());
  EXPECT_FALSE(input->PointerHeld());
  Mouse(SDL_MOUSEBUTTONDOWN, 20, 10, 0, SDL_BUTTON_RIGHT);
  input->NewFrame(0);
  EXPECT_FALSE(input->PointerPressed()) << "only button 0 presses";
}

TEST_F(SdlInputEvents, TheFirstTouchSteersAndSdlsMouseCopiesOfItAreIgnored) {
  Finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f);
  Mouse(SDL_MOUSEBUTTONDOWN, 50, 25, SDL_TOUCH_MOUSEID);
  Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);
  input->NewFrame(0);
  EXPECT_TRUE(input->PointerPressed());
  EXPECT_EQ(input->PointerPosition(), (Vec2{0.25f * screen.x, 0.75f * screen.y}));
  Finger(SDL_FINGERUP, 8, 0.9f, 0.9f);
  input->NewFrame(0);
  EXPECT_TRUE(input->PointerHeld()) << "a second finger lifting does not release";
  Finger(SDL_FINGERUP, 7, 0.3f, 0.3f);
  Mouse(SDL_MOUSEBUTTONUP, 60, 30, SDL_TOUCH_MOUSEID);
  input->NewFrame(0);
  EXPECT_TRUE(input->PointerReleased());
  EXPECT_FALSE(input->PointerHeld());
}

TEST_F(SdlInputEvents, TheSpaceBarIsThePointerAtTheCentreAndEscapeIsBack) {
  KeyEvent(SDL_KEYDOWN, SDLK_SPACE);
  input->NewFrame(0);
  EXPECT_TRUE(input->PointerPressed());
  EXPECT_EQ(input->PointerPosition(), screen * 0.5f);
  EXPECT_TRUE(input->KeyPressed("space"));
  KeyEvent(SDL_KEYDOWN, SDLK_SPACE, true);  // the key repeating while held
  input->NewFrame(0);
  EXPECT_FALSE(input->PointerPressed());
  EXPECT_TRUE(input->PointerHeld());
  KeyEvent(SDL_KEYUP, SDLK_SPACE);
  input->NewFrame(0);
  EXPECT_TRUE(input->PointerReleased());

  for (SDL_Keycode back : {SDLK_ESCAPE, SDLK_AC_BACK}) {
    KeyEvent(SDL_KEYDOWN, back);
    input->NewFrame(0);
    EXPECT_TRUE(input->BackPressed());
  }
  KeyEvent(SDL_KEYDOWN, SDLK_r);
  input->NewFrame(0);
  EXPECT_TRUE(input->KeyPressed("R"));
  EXPECT_FALSE(input->BackPressed());
}

TEST_F(SdlInputEvents, LosingFocusLetsGo) {
  Mouse(SDL_MOUSEBUTTONDOWN, 20, 10);
  input->NewFrame(0);
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  input->OnSdlEvent(e);
  input->NewFrame(0);
  EXPECT_TRUE(input->PointerReleased());
  EXPECT_FALSE(input->PointerHeld());
}

TEST_F(SdlInputEvents, EventsReachItThroughTheWindowsPump) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_g;
  SDL_PushEvent(&e);
  renderer->PumpEvents();
  input->NewFrame(0);
  EXPECT_TRUE(input->KeyPressed("G"));
}

}  // namespace
}  // namespace sledrun
