// The in-memory analytics service of headless runs and tests.
#include "platform/headless/recorded_analytics.h"

namespace sledrun {

// The completion runs inside this call when the service is ready at once; otherwise it waits in
// pending_ for CompletePreparation.
void RecordedAnalytics::CheckAndFixDependenciesAsync(std::function<void()> done) {
  if (readyAtOnce_) {
    done();
    return;
  }
  pending_ = std::move(done);
}

void RecordedAnalytics::CompletePreparation() {
  if (!pending_) return;
  std::function<void()> done = std::move(pending_);
  // Emptied before done runs, so that a new request made inside done is not wiped.
  pending_ = nullptr;
  done();
}

void RecordedAnalytics::LogEvent(std::string_view name) {
  std::lock_guard lock(mutex_);
  events_.emplace_back(name);
}

std::vector<std::string> RecordedAnalytics::events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

}  // namespace sledrun
