// The game on its window's backends (SDL's offscreen video driver) played with a game controller that
// SDL's virtual joystick plugs in after start-up: the d-pad shows and moves the focus on the main
// screen, the south button starts the ride and jumps, Start pauses and resumes.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/host.h"
#include "core/globals.h"
#include "platform/headless/memory_preferences.h"
#include "platform/headless/recorded_device.h"
#include "platform/headless/silent_audio.h"
#include "platform/sdl/sdl_fonts.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_renderer.h"

namespace sledrun {
namespace {

class GamepadGame : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    // The offscreen window never has the keyboard focus, and SDL holds back a controller's events from
    // a game in the background.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SdlRendererOptions o;
    o.vsync = false;
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::Create(o);
    ASSERT_NE(renderer, nullptr);
    window = renderer.get();
    events = open_memstream(&buffer, &size);
    Backends b;
    b.prefs = Backend<Preferences>::Lent(&prefs);
    b.input = std::make_unique<SdlInput>(*renderer);
    b.renderer = std::move(renderer);
    b.audio = std::make_unique<SilentAudio>();
    b.device = std::make_unique<RecordedDevice>(std::vector<std::string>{"en_GB"});
    SdlFontsOptions fonts;
    fonts.drawGlyphs = false;
    b.fonts = SdlFonts::Create(fonts);
    host = std::make_unique<Host>(std::move(b), events);
    host->StartGame(5);
    Frames(2);
    // Plugged in while the game runs.
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    joystick = SDL_JoystickOpen(index);
    ASSERT_NE(joystick, nullptr);
    Frames(2);
  }
  void TearDown() override {
    if (joystick) SDL_JoystickClose(joystick);
    for (int i = SDL_NumJoysticks() - 1; i >= 0; --i)
      if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
    host.reset();
    std::fclose(events);
    std::free(buffer);
  }
  // The window's loop: its events, then a frame, then its present (the controllers start in the frame
  // after the first present, as the game's own loop has it).
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      SDL_JoystickUpdate();
      window->PumpEvents();
      host->Frame(1.0f / 120);
      host->Present();
    }
  }
  void Button(SDL_GameControllerButton b) {
    SDL_JoystickSetVirtualButton(joystick, b, 1);
    Frames(2);
    SDL_JoystickSetVirtualButton(joystick, b, 0);
    Frames(2);
  }
  size_t Count(const std::string& needle) {
    std::fflush(events);
    const std::string all(buffer, size);
    size_t n = 0;
    for (size_t at = all.find(needle); at != std::string::npos; at = all.find(needle, at + 1)) ++n;
    return n;
  }
  State state() { return Globals::Of(host->scene()).gameState; }

  MemoryPreferences prefs;
  SdlRenderer* window = nullptr;
  std::unique_ptr<Host> host;
  SDL_Joystick* joystick = nullptr;
  std::FILE* events = nullptr;
  char* buffer = nullptr;
  size_t size = 0;
};

TEST_F(GamepadGame, NavigatesTheMainScreenTapsAndPauses) {
  Button(SDL_CONTROLLER_BUTTON_DPAD_UP);
  EXPECT_EQ(Count(R"("ev":"focus","name":"btn_TapToStart")"), 1u) << "the first press shows the focus on start";
  Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  EXPECT_EQ(Count(R"("ev":"focus","name":"btn_NextCharacter")"), 1u);
  Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(Count(R"("ev":"focus","name":"btn_TapToStart")"), 2u);
  EXPECT_EQ(state(), State::menu);

  Button(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(state(), State::game);
  Frames(60);
  EXPECT_EQ(Count(R"("ev":"jump")"), 0u);
  Button(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(Count(R"("ev":"jump")"), 1u) << "in the ride the south button is the tap";

  Button(SDL_CONTROLLER_BUTTON_START);
  Frames(40);
  EXPECT_EQ(state(), State::pause);
  EXPECT_EQ(Count(R"("ev":"screen","name":"scr_Pause","shown":true)"), 1u);
  Button(SDL_CONTROLLER_BUTTON_START);
  Frames(40);
  EXPECT_EQ(state(), State::game);
}

TEST_F(GamepadGame, LosingTheWindowPausesTheRide) {
  Button(SDL_CONTROLLER_BUTTON_A);
  Frames(40);
  ASSERT_EQ(state(), State::game);
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  e.window.windowID = SDL_GetWindowID(window->window());
  SDL_PushEvent(&e);
  Frames(40);
  EXPECT_EQ(state(), State::pause);
  EXPECT_EQ(Count(R"("ev":"away","on":true)"), 1u);
  EXPECT_EQ(Count(R"("ev":"screen","name":"scr_Pause","shown":true)"), 1u);
}

}  // namespace
}  // namespace sledrun
