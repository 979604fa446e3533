// Reading and writing the window's five keys, and refusing values no window can have.
#include "app/window_memory.h"

#include <climits>

#include "app/options.h"
#include "core/pref_keys.h"

namespace sledrun {

std::optional<WindowPlace> LoadWindowPlace(const Preferences& prefs) {
  using namespace PrefKeys;
  // A key of another type reads as the sentinel, which no coordinate or size is.
  constexpr int kMissing = INT_MIN;
  WindowPlace p;
  p.x = prefs.GetInt(kWindowX, kMissing);
  p.y = prefs.GetInt(kWindowY, kMissing);
  p.width = prefs.GetInt(kWindowWidth, kMissing);
  p.height = prefs.GetInt(kWindowHeight, kMissing);
  const int fullscreen = prefs.GetInt(kWindowFullscreen, kMissing);
  if (p.x == kMissing || p.y == kMissing || p.width == kMissing || p.height == kMissing || fullscreen == kMissing)
    return std::nullopt;
  if (!WindowSizeInRange(p.width, p.height)) return std::nullopt;
  p.fullscreen = fullscreen != 0;
  return p;
}

void SaveWindowPlace(Preferences& prefs, const WindowPlace& place) {
  using namespace PrefKeys;
  prefs.SetAll({{kWindowX, place.x},
                {kWindowY, place.y},
                {kWindowWidth, place.width},
                {kWindowHeight, place.height},
                {kWindowFullscreen, place.fullscreen ? 1 : 0}});
}

}  // namespace sledrun
