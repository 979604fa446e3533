// What the game does with whatever it finds where its progress should be.
#include "app/open_preferences.h"

#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/headless/memory_preferences.h"
#include "platform/log.h"
#include "platform/sqlite/sqlite_preferences.h"

namespace sledrun {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "prefs.sqlite3";
// The journal, its index and a rollback journal belong to the file they sit next to; they travel
// with it, and one left behind would be replayed into the fresh file.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

const char* const kMemoryOnly = "; progress is kept in memory for this session";

std::string Timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
  return fs::path(file.string() + suffix);
}

// Renames file and its companions to an unused prefs.sqlite3.bad-<time> name; returns that name,
// or an empty path (and leaves everything where it was) when the folder does not allow it.
fs::path MoveAside(const fs::path& file, std::error_code& error) {
  fs::path aside = WithSuffix(file, ".bad-" + Timestamp());
  for (int n = 2; fs::exists(aside, error) && !error; ++n) {
    aside = WithSuffix(file, ".bad-" + Timestamp() + "-" + std::to_string(n));
  }
  if (error) return {};

  std::vector<std::string> moved;
  for (const char* suffix : kCompanions) {
    fs::path companion = WithSuffix(file, suffix);
    if (!fs::exists(companion, error)) continue;
    fs::rename(companion, WithSuffix(aside, suffix), error);
    if (error) break;
    moved.push_back(suffix);
  }
  if (!error) fs::rename(file, aside, error);
  if (error) {
    std::error_code ignored;
    for (const std::string& suffix : moved) {
      fs::rename(WithSuffix(aside, suffix), WithSuffix(file, suffix), ignored);
    }
    return {};
  }
  return aside;
}

std::unique_ptr<Preferences> InMemory(PrefMap values) {
  return std::make_unique<MemoryPreferences>(std::move(values));
}

}  // namespace

std::unique_ptr<Preferences> OpenPreferences(const std::string& dataDir) {
  std::error_code error;
  fs::create_directories(dataDir, error);
  if (error || dataDir.empty()) {
    LogLine("preferences: cannot create the data folder \"" + dataDir + "\" (" +
            (error ? error.message() : std::string("no folder given")) + ")" + kMemoryOnly);
    return InMemory({});
  }
  const fs::path file = fs::path(dataDir) / kFileName;

  SqlitePreferences::OpenResult opened = SqlitePreferences::Open(file.string());
  if (opened.status == SqlitePreferences::Status::kOpened) {
    if (opened.skippedRows > 0) {
      LogLine("preferences: " + std::to_string(opened.skippedRows) + " entries of " + file.string() +
              " have a value that does not fit their type; they read as their defaults");
    }
    return std::move(opened.store);
  }
  if (opened.status != SqlitePreferences::Status::kUnreadable) {
    LogLine("preferences: cannot save to " + file.string() + " (" + opened.reason + ")" +
            kMemoryOnly);
    return InMemory(std::move(opened.values));
  }

  const std::string problem = "preferences: " + file.string() + " cannot be used (" +
                              opened.reason + ")";
  fs::path aside = MoveAside(file, error);
  if (aside.empty()) {
    LogLine(problem + " and cannot be moved aside (" + error.message() + ")" + kMemoryOnly);
    return InMemory(std::move(opened.values));
  }
  SqlitePreferences::OpenResult fresh = SqlitePreferences::Open(file.string());
  if (fresh.status != SqlitePreferences::Status::kOpened) {
    LogLine(problem + "; kept it as " + aside.string() + " but cannot start a fresh file (" +
            fresh.reason + ")" + kMemoryOnly);
    return InMemory(std::move(opened.values));
  }
  std::string carried;
  if (!opened.values.empty()) {
    carried = " with the " + std::to_string(opened.values.size()) + " entries it could read";
    fresh.store->Import(opened.values);
  }
  LogLine(problem + "; kept it as " + aside.string() + " and started a fresh one" + carried);
  return std::move(fresh.store);
}

}  // namespace sledrun
