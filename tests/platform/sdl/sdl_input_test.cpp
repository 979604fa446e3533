// The window's input backend fed with SDL events: mouse and touch positions turned into pixels from
// the bottom-left, SDL's mouse copies of touches ignored, the first touch only, the space bar as the
// pointer, Escape and the Android key as back, Tab with shift, letting go and being away when the
// window loses focus or is minimised, and a game controller plugged in and out through SDL's virtual
// joystick.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_renderer.h"

namespace sledrun {
namespace {

// Most tests hand SDL events made here straight to OnSdlEvent, then call NewFrame, which turns
// what has arrived into the state that the getters show for that frame. Events sent before the
// same NewFrame therefore count as one frame. The controller tests and the last one take the
// longer path instead: SDL's queue, the renderer's PumpEvents, the input, then NewFrame. SetUp
// builds the renderer first, because the input is made from it.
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
  // The input was made from the renderer and gets its events through it, so it ends first.
  void TearDown() override {
    input.reset();
    renderer.reset();
  }
  // Coordinates are SDL's window coordinates, counted from the top-left. The default which of 0
  // stands for an ordinary mouse; SDL_TOUCH_MOUSEID marks a copy that SDL made from a touch.
  void Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    input->OnSdlEvent(e);
  }
  // SDL gives finger positions as fractions of the window, 0 to 1 from the top-left, not as
  // coordinates like the mouse's.
  void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    input->OnSdlEvent(e);
  }
  void KeyEvent(Uint32 type, SDL_Keycode key, bool repeat = false, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    input->OnSdlEvent(e);
  }
  void Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    input->OnSdlEvent(e);
  }
  std::unique_ptr<SdlRenderer> renderer;
  std::unique_ptr<SdlInput> input;
  Vec2 screen;
  // Pixels per window coordinate: a mouse position times k is in the same units as screen.
  float k = 1;
};

TEST_F(SdlInputEvents, TheLeftButtonIsThePointerInPixelsFromTheBottomLeft) {
  Mouse(SDL_MOUSEBUTTONDOWN, 20, 10);
  input->NewFrame(0);
  EXPECT_TRUE(input->PointerPressed());
  // With a 200 by 100 window and k of 1, a click 20 across and 10 down is pixel (20, 90).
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
  // Only y is flipped: 0.25 down from the top is 0.75 up from the bottom, so (50, 75) in 200 by
  // 100 pixels. Had the second finger taken over, this would read (180, 10).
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
  // Neither back key was ever let go, yet back is over: it lasts for the frame of the press, not
  // for as long as the key is down.
  EXPECT_FALSE(input->BackPressed());
}

TEST_F(SdlInputEvents, LosingFocusLetsGo) {
  Mouse(SDL_MOUSEBUTTONDOWN, 20, 10);
  // The press gets a frame of its own, so that the release seen later can only come from the lost
  // focus. No button-up event is ever sent.
  input->NewFrame(0);
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  input->OnSdlEvent(e);
  input->NewFrame(0);
  EXPECT_TRUE(input->PointerReleased());
  EXPECT_FALSE(input->PointerHeld());
}

TEST_F(SdlInputEvents, EnterTapsAndTabWithShiftGoesBack) {
  KeyEvent(SDL_KEYDOWN, SDLK_RETURN);
  input->NewFrame(0);
  EXPECT_TRUE(input->PointerPressed());
  EXPECT_TRUE(input->PointerFromButton());
  KeyEvent(SDL_KEYUP, SDLK_RETURN);
  // Shift is taken from the event's own modifiers, so the plain Tab right after it moves forwards
  // although no key-up came between. All three moves fall in one frame and must come out in the
  // order they were pressed.
  KeyEvent(SDL_KEYDOWN, SDLK_TAB, false, KMOD_LSHIFT);
  KeyEvent(SDL_KEYDOWN, SDLK_TAB);
  KeyEvent(SDL_KEYDOWN, SDLK_DOWN);
  input->NewFrame(0);
  EXPECT_TRUE(input->PointerReleased());
  EXPECT_EQ(input->FocusMoves(), (std::vector<Input::Move>{Input::Move::Previous, Input::Move::Next, Input::Move::Down}));
}

TEST_F(SdlInputEvents, AwayWhileTheWindowHasNoFocusOrIsMinimised) {
  struct Step {
    Uint8 event;
    bool away;
  };
  // The steps run on one input, so each starts from the state the last one left. Minimised and
  // without focus are separate reasons to be away: after both, RESTORED removes only the first,
  // and the input stays away until FOCUS_GAINED. The last pair shows that MAXIMIZED ends being
  // minimised just as a restore does.
  const Step steps[] = {{SDL_WINDOWEVENT_FOCUS_LOST, true},  {SDL_WINDOWEVENT_FOCUS_GAINED, false},
                        {SDL_WINDOWEVENT_MINIMIZED, true},   {SDL_WINDOWEVENT_FOCUS_LOST, true},
                        {SDL_WINDOWEVENT_RESTORED, true},    {SDL_WINDOWEVENT_FOCUS_GAINED, false},
                        {SDL_WINDOWEVENT_MINIMIZED, true},   {SDL_WINDOWEVENT_MAXIMIZED, false}};
  for (const Step& s : steps) {
    Window(s.event);
    input->NewFrame(0);
    EXPECT_EQ(input->Away(), s.away) << "after window event " << int(s.event);
  }
}

// A controller as SDL's virtual joystick makes one: a real SDL game controller, driven by the test.
class SdlGamepad : public SdlInputEvents {
 protected:
  void SetUp() override {
    SdlInputEvents::SetUp();
    // A failed ASSERT in the base SetUp returns only from that function, so without this check the
    // code below would go on to use a null renderer.
    if (HasFatalFailure()) return;
    // The offscreen window never has the keyboard focus, and SDL holds back a controller's events from
    // a game in the background.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    // As many axes and buttons as SDL's controller enums have, so that an enum value can serve
    // directly as the index in Button and Stick.
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    joystick = SDL_JoystickOpen(index);
    ASSERT_NE(joystick, nullptr) << SDL_GetError();
    // Delivers the arrival of the pad, so that every test starts with it already counted.
    Pump();
  }
  void TearDown() override {
    // Null when SetUp stopped early or the test has already pulled the pad out; closing it again
    // would use a dead handle.
    if (joystick) {
      SDL_JoystickClose(joystick);
      Unplug();
    }
    SdlInputEvents::TearDown();
    // Comes after the base TearDown, so that SDL's controllers are still running while the input
    // ends.
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  void Unplug() {
    // Counts down because detaching one joystick moves the later ones to lower indices.
    for (int i = SDL_NumJoysticks() - 1; i >= 0; --i)
      if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
    joystick = nullptr;
  }
  // SDL's controller events for what the virtual joystick shows now, then one frame of input.
  void Pump() {
    SDL_JoystickUpdate();
    renderer->PumpEvents();
    input->NewFrame(0);
  }
  // Runs a whole frame, so the getters afterwards show the frame of this very change; another Pump
  // moves on from pressed to held.
  void Button(SDL_GameControllerButton b, bool down) {
    SDL_JoystickSetVirtualButton(joystick, b, down ? 1 : 0);
    Pump();
  }
  // The axis runs from -32768, fully left, to 32767, fully right.
  void Stick(Sint16 x) {
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, x);
    Pump();
  }
  SDL_Joystick* joystick = nullptr;
};

TEST_F(SdlGamepad, PluggedInItTapsGoesBackPausesAndMovesTheFocus) {
  EXPECT_EQ(input->gamepadCount(), 1u);
  Button(SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_TRUE(input->PointerPressed());
  EXPECT_TRUE(input->PointerFromButton());
  EXPECT_EQ(input->PointerPosition(), screen * 0.5f);
  Pump();
  EXPECT_TRUE(input->PointerHeld()) << "held is held";
  Button(SDL_CONTROLLER_BUTTON_A, false);
  EXPECT_TRUE(input->PointerReleased());

  Button(SDL_CONTROLLER_BUTTON_B, true);
  EXPECT_TRUE(input->BackPressed());
  Button(SDL_CONTROLLER_BUTTON_B, false);
  Button(SDL_CONTROLLER_BUTTON_START, true);
  EXPECT_TRUE(input->PausePressed());
  Button(SDL_CONTROLLER_BUTTON_START, false);
  EXPECT_FALSE(input->PausePressed());
  Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  EXPECT_EQ(input->FocusMoves(), std::vector<Input::Move>{Input::Move::Right});
  Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
  EXPECT_TRUE(input->FocusMoves().empty());
}

TEST_F(SdlGamepad, TheStickMovesTheFocusOncePerLeanWithoutFlickeringNearTheThreshold) {
  struct Lean {
    Sint16 x;
    std::vector<Input::Move> moves;
  };
  // One continuous movement of the stick. 30000 moves right once, and wavering through 25000,
  // 18000 and 26000 adds nothing. Falling to 2000 ends the lean, so the next 30000 moves again.
  // Swinging straight to -30000 is a new lean to the left without a stop in the middle, and -32000
  // only continues it.
  const Lean leans[] = {{30000, {Input::Move::Right}}, {25000, {}}, {18000, {}}, {26000, {}},
                        {2000, {}},                     {30000, {Input::Move::Right}}, {-30000, {Input::Move::Left}},
                        {-32000, {}}};
  for (const Lean& l : leans) {
    Stick(l.x);
    EXPECT_EQ(input->FocusMoves(), l.moves) << "stick at " << l.x;
  }
}

TEST_F(SdlGamepad, PulledOutWhileHeldLetsGo) {
  Button(SDL_CONTROLLER_BUTTON_A, true);
  ASSERT_TRUE(input->PointerHeld());
  SDL_JoystickClose(joystick);
  // Also clears joystick, which keeps TearDown from closing it a second time.
  Unplug();
  Pump();
  EXPECT_EQ(input->gamepadCount(), 0u);
  // No button-up was sent: the pad's going away has to count as the release.
  EXPECT_TRUE(input->PointerReleased());
  EXPECT_FALSE(input->PointerHeld());
}

// The first frame waits for no device enumeration: controllers start when the devices are opened, and
// a pad plugged in after that is opened like any other; the input's end stops what it started.
TEST_F(SdlInputEvents, ControllersStartOnlyWhenTheDevicesOpen) {
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
  input->OpenDevices();
  ASSERT_NE(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
  input->OpenDevices();  // once is enough; a second call must not count another start
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  SDL_JoystickUpdate();
  renderer->PumpEvents();
  // The test never opens the pad itself; the input does so on hearing of its arrival.
  EXPECT_EQ(input->gamepadCount(), 1u);
  SDL_JoystickDetachVirtual(index);
  input.reset();
  // SDL counts the starts of a subsystem and stops it at the matching number of quits. Had the
  // second OpenDevices started it again, one quit would leave it running here.
  EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
}

// Nothing here calls AddEventListener, so making the input from the renderer must be enough to
// connect the two.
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
