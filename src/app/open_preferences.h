// Picks the store the game saves its progress in, and survives whatever it finds on disk.
#pragma once

#include <memory>
#include <string>

#include "platform/preferences.h"

namespace sledrun {

// The store in dataDir/prefs.sqlite3, creating the folder if needed. It never fails and never
// destroys a file: an unreadable file is renamed to prefs.sqlite3.bad-<time> and a fresh one is
// started with whatever could be read; a file that cannot be written (read-only, locked) is read
// and the session keeps its progress in memory. Each such case writes one line to the log.
std::unique_ptr<Preferences> OpenPreferences(const std::string& dataDir);

}  // namespace sledrun
