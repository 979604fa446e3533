// Logging an analytics event behind the readiness flag.
#include "core/analytics_log.h"

#include "core/globals.h"
#include "platform/analytics.h"
#include "platform/engine/event_log.h"
#include "platform/engine/scene.h"

namespace sledrun::AnalyticsLog {

bool IsInitialized(const Scene& scene) { return Globals::Of(scene).analyticsInitialized->load(); }

void LogEvent(const Scene& scene, std::string_view name) {
  Analytics* analytics = scene.services().analytics;
  // Both checks come before the service call and the echo, so an event dropped here leaves no line
  // on the stream either.
  if (!analytics || !IsInitialized(scene)) return;
  analytics->LogEvent(name);
  Echo(scene, name);
}

// Readiness is not checked here: a caller other than LogEvent must itself know that the service
// got the event.
void Echo(const Scene& scene, std::string_view name) {
  if (EventLog* events = scene.services().events; events && events->enabled())
    events->Emit(EventLog::Line("analytics").Str("event", name));
}

}  // namespace sledrun::AnalyticsLog
