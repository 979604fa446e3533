/*
 * Gets the data folder from SDL, logging SDL's error on failure.
 */
#include "platform/sdl/sdl_paths.h"

#include <SDL.h>

#include "platform/log.h"

namespace sledrun {

std::string DefaultDataDir() {
  char* path = SDL_GetPrefPath("sledrun", "sledrun");
  if (!path) {
    LogLine(std::string("no per-user data folder: ") + SDL_GetError());
    return {};
  }
  // Copied because SDL's buffer is freed next.
  std::string out = path;
  SDL_free(path);
  return out;
}

}  // namespace sledrun
