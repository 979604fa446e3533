// The game's one way to log an analytics event: nothing until the service has reported ready (the
// readiness AnalyticsInit publishes), and each event logged is echoed on the --events stream.
#pragma once

#include <string_view>

namespace sledrun {

class Scene;

namespace AnalyticsLog {

// True once the analytics service of the scene has completed its preparation. A worker may set it
// while the main thread reads it, so it is an atomic in Globals.
bool IsInitialized(const Scene& scene);
// Logs name when the service is ready; otherwise nothing.
void LogEvent(const Scene& scene, std::string_view name);
// The --events line for an event the service has been given; main thread only.
void Echo(const Scene& scene, std::string_view name);

}  // namespace AnalyticsLog
}  // namespace sledrun
