// RecordedAnalytics: the headless analytics service. It keeps the events in memory, in order, and is
// ready at once (or when the test says, for the not-yet-ready path).
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/analytics.h"

namespace sledrun {

class RecordedAnalytics : public Analytics {
 public:
  // readyAtOnce false: the preparation completes only when CompletePreparation is called.
  explicit RecordedAnalytics(bool readyAtOnce = true) : readyAtOnce_(readyAtOnce) {}

  void CheckAndFixDependenciesAsync(std::function<void()> done) override;
  void LogEvent(std::string_view name) override;

  // Runs the pending completion on the calling thread (a test's own thread stands for a worker).
  void CompletePreparation();
  std::vector<std::string> events() const;

 private:
  bool readyAtOnce_;
  std::function<void()> pending_;
  mutable std::mutex mutex_;
  std::vector<std::string> events_;
};

}  // namespace sledrun
