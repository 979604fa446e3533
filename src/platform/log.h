// The platform log: one line per event, to standard error, where a player's terminal or a test can read it.
#pragma once

#include <functional>
#include <string_view>

namespace sledrun {

// Writes one line (a trailing newline is added). Never throws; safe before any service exists.
void LogLine(std::string_view line);

// Redirects every later line to sink (tests capture lines this way); an empty sink restores stderr.
void SetLogSink(std::function<void(std::string_view)> sink);

}  // namespace sledrun
