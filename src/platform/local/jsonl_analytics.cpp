// The worker's side of the local analytics file: opening, appending, and rotating at the cap.
#include "platform/local/jsonl_analytics.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "platform/log.h"

namespace sledrun {
namespace {

std::string Quote(std::string_view s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

}  // namespace

JsonlAnalytics::JsonlAnalytics(std::string dataDir, long rotateBytes, std::function<Clock::time_point()> now)
    : dir_(std::move(dataDir)), rotateBytes_(rotateBytes), now_(std::move(now)) {}

JsonlAnalytics::~JsonlAnalytics() {
  worker_.Drain();
  if (file_) std::fclose(file_);
}

std::string JsonlAnalytics::Line(Clock::time_point when, std::string_view name) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count();
  const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char stamp[80];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(ms % 1000));
  return std::string("{\"time\": \"") + stamp + "\", \"event\": " + Quote(name) + "}\n";
}

void JsonlAnalytics::CheckAndFixDependenciesAsync(std::function<void()> done) {
  worker_.Post([this, done = std::move(done)] {
    Open();
    done();
  });
}

void JsonlAnalytics::LogEvent(std::string_view name) {
  // The time is the moment it happened, not the moment the worker got to it.
  worker_.Post([this, line = Line(now_(), name)] { Write(line); });
}

bool JsonlAnalytics::Open() {
  if (file_) return true;
  if (failed_) return false;
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  file_ = std::fopen(path().c_str(), "ab");
  if (!file_) {
    // Analytics never stops the game: the events of this session are dropped.
    LogLine("analytics: cannot write " + path() + " (" + std::strerror(errno) + "); events are not kept");
    failed_ = true;
    return false;
  }
  size_ = static_cast<long>(std::filesystem::file_size(path(), ec));
  if (ec) size_ = 0;
  return true;
}

void JsonlAnalytics::Write(const std::string& line) {
  if (!Open()) return;
  if (size_ > 0 && size_ + static_cast<long>(line.size()) > rotateBytes_) {
    std::fclose(file_);
    file_ = nullptr;
    std::error_code ec;
    std::filesystem::rename(path(), path() + ".1", ec);
    if (ec) LogLine("analytics: cannot rotate " + path() + " (" + ec.message() + ")");
    if (!Open()) return;
    // A rename that failed leaves the old file to be appended to; it is cut next time round.
    if (ec) size_ = 0;
  }
  if (std::fwrite(line.data(), 1, line.size(), file_) == line.size()) size_ += static_cast<long>(line.size());
  std::fflush(file_);
}

}  // namespace sledrun
