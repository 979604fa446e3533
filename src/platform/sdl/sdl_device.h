// SdlDevice: the device service through SDL2 — preferred locales (on Linux from LANG and LANGUAGE),
// SDL_OpenURL, and a quit request that also reaches the window's event loop.
#pragma once

#include <string>
#include <vector>

#include "platform/device.h"

namespace sledrun {

// The system's preferred locales as SDL reports them ("ru_RU", "uk"); headless runs pass these to the
// recorded device so that they speak the system's language too.
std::vector<std::string> SdlPreferredLanguages();

class SdlDevice : public Device {
 public:
  std::vector<std::string> PreferredLanguages() const override { return SdlPreferredLanguages(); }
#ifdef __EMSCRIPTEN__
  bool CanQuit() const override { return false; }
#endif

 protected:
  bool Open(const std::string& url) override;
  // Posts SDL_QUIT as well, so a window's PumpEvents reports the request.
  void OnQuit() override;
};

}  // namespace sledrun
