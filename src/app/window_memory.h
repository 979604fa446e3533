// The desktop window's place kept in the store between start-ups, under keys of its own.
#pragma once

#include <optional>

#include "platform/preferences.h"
#include "platform/rendering.h"

namespace sledrun {

// The place saved by the last start-up that had a window; nothing when none was saved, or when a value
// is missing, of another type or a size no window can have (a damaged or hand-edited store).
std::optional<WindowPlace> LoadWindowPlace(const Preferences& prefs);
// Saves the place as one commit.
void SaveWindowPlace(Preferences& prefs, const WindowPlace& place);

}  // namespace sledrun
