// The analytics service: a few named events about how the game is played. Backends: a local file of
// JSON lines in the data folder (nothing leaves the machine), and a headless one that keeps them in memory.
#pragma once

#include <functional>
#include <string_view>

namespace sledrun {

class Analytics {
 public:
  virtual ~Analytics() = default;

  // Checks and prepares what the service needs, without waiting for it. done is called exactly once
  // when that is over, whatever the outcome, possibly on another thread and possibly before this
  // returns; the service is not destroyed before it has been called.
  virtual void CheckAndFixDependenciesAsync(std::function<void()> done) = 0;
  // Records one event by name. Safe from any thread; never waits on a disk or a network.
  virtual void LogEvent(std::string_view name) = 0;
  // The service's own name for the login event.
  virtual std::string_view EventLogin() const { return "login"; }
};

}  // namespace sledrun
