// SdlInput: the input service from the SDL events of the game window: mouse button 0, the first touch,
// the keyboard (Space and Enter as the pointer at the screen's centre, Escape or the Android back key as
// back, Tab and the arrows moving the focus), game controllers plugged in at any time (the south button
// as the pointer at centre, east as back, Start as pause, the d-pad and left stick moving the focus),
// and the window's keyboard focus and minimising.
#pragma once

#include <cstdint>
#include <map>

#include "platform/input.h"
#include "platform/sdl/sdl_renderer.h"

struct _SDL_GameController;

namespace sledrun {

class SdlInput final : public QueuedInput, public SdlEventListener {
 public:
  // Listens to the renderer's window from now until destruction.
  explicit SdlInput(SdlRenderer& renderer);
  ~SdlInput() override;
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  void OnSdlEvent(const SDL_Event& event) override;
  // Also drops the input events SDL has queued and not yet handed out.
  void Reset() override;
  // Starts SDL's game controllers, which enumerate the system's input devices: nothing on the first
  // screen waits for them. Controllers already plugged in arrive as "added" events then.
  void OpenDevices() override;
  // How many game controllers are open now.
  size_t gamepadCount() const { return pads_.size(); }

 private:
  // Window points (origin top-left) to screen pixels (origin bottom-left).
  Vec2 FromPoints(float x, float y) const;
  // A touch's normalised window position to screen pixels.
  Vec2 FromNormalised(float x, float y) const;

  void OnPadAdded(int deviceIndex);
  void OnPadRemoved(int32_t instance);
  void OnPadButton(uint8_t button, bool down);
  void OnPadAxis(int32_t instance, uint8_t axis, int16_t value);
  Vec2 Centre() const;
  void SetWindowAway(bool focusLost, bool minimised);

  SdlRenderer& renderer_;
  bool fingerDown_ = false;
  int64_t finger_ = 0;  // the touch that steers, while fingerDown_
  bool controllersOn_ = false, controllersTried_ = false;
  std::map<int32_t, _SDL_GameController*> pads_;  // by joystick instance id
  // The left stick as a d-pad: which way each stick last leaned past the threshold (0 when centred).
  std::map<int32_t, int> stickX_, stickY_;
  bool focusLost_ = false, minimised_ = false;
};

}  // namespace sledrun
