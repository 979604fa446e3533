// Turning SDL's mouse, touch, keyboard, game controller and window events into the game's one pointer,
// its keys, the focus's moves and the player's absence.
#include "platform/sdl/sdl_input.h"

#include <SDL.h>

#include <utility>

#include "platform/log.h"

namespace sledrun {
namespace {

// How far the left stick must lean to move the focus, and how far back it must come before it moves
// it again: a stick resting near the threshold must not flicker the focus.
constexpr int kStickPress = 20000;
constexpr int kStickRelease = 12000;

}  // namespace

SdlInput::SdlInput(SdlRenderer& renderer) : renderer_(renderer) {
  renderer_.AddEventListener(this);
}

void SdlInput::OpenDevices() {
  if (controllersTried_) return;
  controllersTried_ = true;
  // Controllers already plugged in arrive as "added" events too, so opening happens in one place.
  controllersOn_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!controllersOn_) LogLine(std::string("no game controllers: ") + SDL_GetError());
}

SdlInput::~SdlInput() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
  if (controllersOn_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  renderer_.RemoveEventListener(this);
}

Vec2 SdlInput::Centre() const { return renderer_.ScreenSize() * 0.5f; }

void SdlInput::OnPadAdded(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  if (pads_.count(id)) return;
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    LogLine(std::string("game controller not opened: ") + SDL_GetError());
    return;
  }
  pads_[id] = pad;
  const char* name = SDL_GameControllerName(pad);
  LogLine(std::string("game controller: ") + (name ? name : "unnamed"));
}

void SdlInput::OnPadRemoved(int32_t instance) {
  auto it = pads_.find(instance);
  if (it == pads_.end()) return;
  SDL_GameControllerClose(it->second);
  pads_.erase(it);
  stickX_.erase(instance);
  stickY_.erase(instance);
  // A controller pulled out with its button down never sends the release.
  PointerUp(Source::Pad, Centre());
}

void SdlInput::OnPadButton(uint8_t button, bool down) {
  static constexpr std::pair<uint8_t, Pad> kButtons[] = {
      {SDL_CONTROLLER_BUTTON_A, Pad::South},         {SDL_CONTROLLER_BUTTON_B, Pad::East},
      {SDL_CONTROLLER_BUTTON_START, Pad::Start},     {SDL_CONTROLLER_BUTTON_DPAD_UP, Pad::Up},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Pad::Down},  {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Pad::Left},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Pad::Right}};
  for (const auto& [sdl, pad] : kButtons) {
    if (sdl != button) continue;
    if (down)
      PadDown(pad, Centre());
    else
      PadUp(pad, Centre());
  }
}

void SdlInput::OnPadAxis(int32_t instance, uint8_t axis, int16_t value) {
  if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) return;
  const bool horizontal = axis == SDL_CONTROLLER_AXIS_LEFTX;
  int& lean = horizontal ? stickX_[instance] : stickY_[instance];
  const int v = value;
  if (lean != 0 && v * lean < kStickRelease) lean = 0;  // came back towards the centre (or crossed it)
  if (lean == 0 && (v > kStickPress || v < -kStickPress)) {
    lean = v > 0 ? 1 : -1;
    // SDL's y axis points down.
    FocusMove(horizontal ? (lean > 0 ? Move::Right : Move::Left) : (lean > 0 ? Move::Down : Move::Up));
  }
}

void SdlInput::SetWindowAway(bool focusLost, bool minimised) {
  const bool was = focusLost_ || minimised_;
  focusLost_ = focusLost;
  minimised_ = minimised;
  if (was != (focusLost_ || minimised_)) SetAway(focusLost_ || minimised_);
}

Vec2 SdlInput::FromPoints(float x, float y) const {
  const float k = renderer_.pixelDensity();
  return {x * k, renderer_.ScreenSize().y - y * k};
}

Vec2 SdlInput::FromNormalised(float x, float y) const {
  const Vec2 s = renderer_.ScreenSize();
  return {x * s.x, (1 - y) * s.y};
}

void SdlInput::Reset() {
  SDL_PumpEvents();
  // Keys, mouse, joysticks, game controllers, touches and gestures: every input event SDL has.
  SDL_FlushEvents(SDL_KEYDOWN, SDL_MULTIGESTURE);
  QueuedInput::Reset();
}

void SdlInput::OnSdlEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches arrive on their own; SDL's mouse copies of them would press twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      if (e.type == SDL_MOUSEBUTTONDOWN)
        PointerDown(Source::Mouse, FromPoints(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      else
        PointerUp(Source::Mouse, FromPoints(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        PointerMove(FromPoints(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      break;
    case SDL_FINGERDOWN:
      if (fingerDown_) break;  // only the first touch steers
      fingerDown_ = true;
      finger_ = e.tfinger.fingerId;
      PointerDown(Source::Touch, FromNormalised(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      if (fingerDown_ && e.tfinger.fingerId == finger_) PointerMove(FromNormalised(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERUP:
      if (!fingerDown_ || e.tfinger.fingerId != finger_) break;
      fingerDown_ = false;
      PointerUp(Source::Touch, FromNormalised(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_KEYDOWN:
      if (e.key.repeat) break;
      KeyDown(SDL_GetKeyName(e.key.keysym.sym), (e.key.keysym.mod & KMOD_SHIFT) != 0, Centre());
      break;
    case SDL_KEYUP:
      KeyUp(SDL_GetKeyName(e.key.keysym.sym), Centre());
      break;
    case SDL_CONTROLLERDEVICEADDED:
      OnPadAdded(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      OnPadRemoved(e.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (pads_.count(e.cbutton.which)) OnPadButton(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (pads_.count(e.caxis.which)) OnPadAxis(e.caxis.which, e.caxis.axis, e.caxis.value);
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // Releases that happen outside the window never arrive; a window that loses focus lets go.
          fingerDown_ = false;
          for (Source s : {Source::Mouse, Source::Touch, Source::Key, Source::Pad}) PointerUp(s, PointerPosition());
          SetWindowAway(true, minimised_);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          SetWindowAway(false, minimised_);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          SetWindowAway(focusLost_, true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          SetWindowAway(focusLost_, false);
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

}  // namespace sledrun
