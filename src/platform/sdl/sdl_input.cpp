// Turning SDL's mouse, touch and keyboard events into the game's one pointer and its keys.
#include "platform/sdl/sdl_input.h"

#include <SDL.h>

namespace sledrun {

SdlInput::SdlInput(SdlRenderer& renderer) : renderer_(renderer) { renderer_.AddEventListener(this); }

SdlInput::~SdlInput() { renderer_.RemoveEventListener(this); }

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
    case SDL_KEYDOWN: {
      if (e.key.repeat) break;
      const SDL_Keycode sym = e.key.keysym.sym;
      if (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK) Back();
      // Players at a keyboard expect the space bar to do what a tap does.
      if (sym == SDLK_SPACE) PointerDown(Source::Key, renderer_.ScreenSize() * 0.5f);
      Key(SDL_GetKeyName(sym));
      break;
    }
    case SDL_KEYUP:
      if (e.key.keysym.sym == SDLK_SPACE) PointerUp(Source::Key, renderer_.ScreenSize() * 0.5f);
      break;
    case SDL_WINDOWEVENT:
      // Releases that happen outside the window never arrive; a window that loses focus lets go.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        fingerDown_ = false;
        for (Source s : {Source::Mouse, Source::Touch, Source::Key}) PointerUp(s, PointerPosition());
      }
      break;
    default:
      break;
  }
}

}  // namespace sledrun
