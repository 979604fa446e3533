// Where a player's files live on this platform.
#pragma once

#include <string>

namespace sledrun {

// The per-user data folder (created if missing), with a trailing slash; empty when the platform has none.
std::string DefaultDataDir();

}  // namespace sledrun
