// JsonlAnalytics: the local analytics provider. Each event becomes one JSON line,
// {"time": ISO 8601 UTC, "event": name}, appended to analytics.jsonl in the data folder by a worker, so
// the game never waits on the disk. The file is capped: past the cap it becomes analytics.jsonl.1 (the
// one old file kept) and a fresh file starts. Nothing is ever sent anywhere.
#pragma once

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "platform/analytics.h"
#include "platform/worker.h"

namespace sledrun {

class JsonlAnalytics : public Analytics {
 public:
  using Clock = std::chrono::system_clock;
  static constexpr long kRotateBytes = 1 << 20;

  // now gives the events' times; the system clock unless a test hands another.
  explicit JsonlAnalytics(std::string dataDir, long rotateBytes = kRotateBytes,
                          std::function<Clock::time_point()> now = &Clock::now);
  // Writes every event already logged before it goes.
  ~JsonlAnalytics() override;

  void CheckAndFixDependenciesAsync(std::function<void()> done) override;
  void LogEvent(std::string_view name) override;

  // Returns once every event logged so far is in the file.
  void Flush() { worker_.Drain(); }

  std::string path() const { return dir_ + "/analytics.jsonl"; }
  static std::string Line(Clock::time_point when, std::string_view name);

 private:
  // On the worker.
  bool Open();
  void Write(const std::string& line);

  std::string dir_;
  long rotateBytes_;
  std::function<Clock::time_point()> now_;
  std::FILE* file_ = nullptr;
  long size_ = 0;
  bool failed_ = false;
  // Last: it ends (and writes what is left) before the members its jobs use.
  Worker worker_;
};

}  // namespace sledrun
