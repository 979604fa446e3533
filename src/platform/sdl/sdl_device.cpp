// The SDL2 device backend.
#include "platform/sdl/sdl_device.h"

#include <SDL.h>

#include "platform/log.h"

namespace sledrun {

// Passes device requests to SDL: locales come back as copied strings, while opening an address
// reports failure through its result.
std::vector<std::string> SdlPreferredLanguages() {
  std::vector<std::string> out;
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (!locales) return out;
  for (const SDL_Locale* l = locales; l->language; ++l) {
    std::string name = l->language;
    // Country may be null: "ru" with "RU" gives "ru_RU", "uk" alone stays "uk".
    if (l->country) name += std::string("_") + l->country;
    out.push_back(std::move(name));
  }
  SDL_free(locales);
  return out;
}

bool SdlDevice::Open(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) {
    LogLine(std::string("could not open the address: ") + SDL_GetError());
    return false;
  }
  return true;
}

void SdlDevice::OnQuit() {
  // Without SDL's event subsystem running, no queue exists to take the quit event.
  if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return;
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
}

}  // namespace sledrun
