// The analytics service's start-up and its readiness flag.
#include "rewards/analytics_init.h"

#include <string>

#include "core/analytics_log.h"
#include "core/globals.h"
#include "platform/analytics.h"
#include "platform/engine/scene.h"

namespace sledrun {

void AnalyticsInit::Start() {
  Analytics* analytics = scene().services().analytics;
  if (!analytics) return;
  // Only the service and the shared flag: the completion may come after the scene has gone.
  analytics->CheckAndFixDependenciesAsync([analytics, ready = Globals::Of(scene()).analyticsInitialized] {
    analytics->LogEvent(analytics->EventLogin());
    ready->store(true);
  });
}

void AnalyticsInit::Update() {
  if (loginEchoed_ || !AnalyticsLog::IsInitialized(scene())) return;
  loginEchoed_ = true;
  AnalyticsLog::Echo(scene(), std::string(scene().services().analytics->EventLogin()));
}

}  // namespace sledrun
