// What the game does with whatever it finds where its progress should be.
#include "app/open_preferences.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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
// Held by the one copy of the game that owns the folder; a separate file, so that setting the store
// aside never moves it.
constexpr const char* kLockName = "sledrun.lock";
// Progress is nobody else's business: a shared machine's other users may not read it.
constexpr mode_t kFolderMode = 0700;
constexpr mode_t kFileMode = 0600;
// The journal, its index and a rollback journal belong to the file they sit next to; they travel
// with it, and one left behind would be replayed into the fresh file.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

const char* const kMemoryOnly = "; progress is kept in memory for this session and will not be saved";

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

// Like create_directories, but every folder it makes is the owner's alone; folders that exist keep
// the mode their owner gave them.
void CreateFolders(const fs::path& folder, std::error_code& error) {
  if (fs::is_directory(folder, error) || folder.empty()) return;
  error.clear();
  const fs::path parent = folder.parent_path();
  if (parent != folder) CreateFolders(parent, error);
  if (error) return;
  if (mkdir(folder.c_str(), kFolderMode) != 0 && errno != EEXIST) {
    error = std::error_code(errno, std::generic_category());
  } else if (!fs::is_directory(folder, error) && !error) {
    error = std::make_error_code(std::errc::not_a_directory);
  }
}

// SQLite would create the file with the process's default mode, and copies that mode to its
// journal and index.
void CreatePrivately(const fs::path& file) {
  int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kFileMode);
  if (fd >= 0) close(fd);
}

// Keeps the stale journal and its index beside the file as prefs.sqlite3.stale-<time>-wal; empty
// when they could not be moved.
fs::path MoveJournalAside(const fs::path& file, std::error_code& error) {
  fs::path aside = WithSuffix(file, ".stale-" + Timestamp());
  for (int n = 2; fs::exists(WithSuffix(aside, "-wal"), error) && !error; ++n) {
    aside = WithSuffix(file, ".stale-" + Timestamp() + "-" + std::to_string(n));
  }
  if (error) return {};
  fs::rename(WithSuffix(file, "-wal"), WithSuffix(aside, "-wal"), error);
  if (error) return {};
  std::error_code ignored;
  // The index describes the journal that was just moved; SQLite rebuilds one for the file.
  if (fs::exists(WithSuffix(file, "-shm"), ignored)) {
    fs::rename(WithSuffix(file, "-shm"), WithSuffix(aside, "-shm"), ignored);
  }
  return aside;
}

}  // namespace

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) close(fd_);
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept : fd_(other.fd_), owned_(other.owned_) {
  other.fd_ = -1;
  other.owned_ = false;
}

DataFolderLock DataFolderLock::Take(const std::string& dataDir, std::string& why) {
  DataFolderLock lock;
  std::error_code error;
  CreateFolders(dataDir, error);
  if (error) {
    // The store itself reports the folder it cannot use; nothing to own here.
    lock.owned_ = true;
    return lock;
  }
  const fs::path path = fs::path(dataDir) / kLockName;
  lock.fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kFileMode);
  if (lock.fd_ < 0) {
    // A read-only folder: the store is read and played on in memory, and two copies cannot hurt it.
    lock.owned_ = true;
    return lock;
  }
  // An advisory lock dies with its process, so a game that was killed never blocks the next one.
  if (flock(lock.fd_, LOCK_EX | LOCK_NB) == 0) {
    lock.owned_ = true;
    return lock;
  }
  why = errno == EWOULDBLOCK ? "another copy of the game is using it" : std::strerror(errno);
  return lock;
}

std::unique_ptr<Preferences> ReadPreferences(const std::string& dataDir) {
  const fs::path file = fs::path(dataDir) / kFileName;
  SqlitePreferences::OpenResult read = SqlitePreferences::ReadOnly(file.string(), !SqlitePreferences::JournalIsStale(file.string()));
  if (read.status != SqlitePreferences::Status::kOpened) {
    LogLine("preferences: " + file.string() + " could not all be read (" + read.reason + ")");
  }
  return InMemory(std::move(read.values));
}

std::unique_ptr<Preferences> OpenPreferences(const std::string& dataDir) {
  std::error_code error;
  CreateFolders(dataDir, error);
  if (error || dataDir.empty()) {
    LogLine("preferences: cannot create the data folder \"" + dataDir + "\" (" +
            (error ? error.message() : std::string("no folder given")) + ")" + kMemoryOnly);
    return InMemory({});
  }
  const fs::path file = fs::path(dataDir) / kFileName;
  if (SqlitePreferences::JournalIsStale(file.string())) {
    fs::path aside = MoveJournalAside(file, error);
    if (aside.empty()) {
      // Replaying it is what must not happen: read the file as it is and write nothing.
      LogLine("preferences: " + file.string() + " has a journal older than itself that cannot be moved aside (" +
              error.message() + ")" + kMemoryOnly);
      return InMemory(SqlitePreferences::ReadOnly(file.string(), false).values);
    }
    LogLine("preferences: " + file.string() + " has a journal older than itself, from another file; kept it as " +
            aside.string() + "-wal without applying it");
  }
  CreatePrivately(file);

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
