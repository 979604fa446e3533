// SdlInput: the input service from the SDL events of the game window: mouse button 0, the first touch,
// the space bar as the pointer at the screen's centre, Escape or the Android back key as back.
#pragma once

#include <cstdint>

#include "platform/input.h"
#include "platform/sdl/sdl_renderer.h"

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

 private:
  // Window points (origin top-left) to screen pixels (origin bottom-left).
  Vec2 FromPoints(float x, float y) const;
  // A touch's normalised window position to screen pixels.
  Vec2 FromNormalised(float x, float y) const;

  SdlRenderer& renderer_;
  bool fingerDown_ = false;
  int64_t finger_ = 0;  // the touch that steers, while fingerDown_
};

}  // namespace sledrun
