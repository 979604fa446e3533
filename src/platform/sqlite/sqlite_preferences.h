// Saved progress in an SQLite file: every write is committed durably before it returns, reads come
// from a copy held in memory, and the journal is folded into the file only when the game asks.
#pragma once

#include <memory>
#include <string>

#include "platform/preferences.h"

struct sqlite3;
struct sqlite3_stmt;

namespace sledrun {

class SqlitePreferences final : public Preferences {
 public:
  enum class Status {
    kOpened,      // store is ready
    kUnreadable,  // not a database, damaged, or not laid out as ours: the file should be set aside
    kReadOnly,    // the file or its folder cannot be written
    kLocked,      // another program holds the file
    kFailed,      // any other error (disk full, I/O)
  };

  struct OpenResult {
    Status status = Status::kFailed;
    std::unique_ptr<SqlitePreferences> store;  // set when kOpened
    PrefMap values;                            // what could be read, when not kOpened
    std::string reason;                        // why not kOpened, for the log
    int skippedRows = 0;                       // rows whose type or value made no sense
  };

  // Opens or creates the file and loads all of it. Never modifies a file it reports as unreadable.
  static OpenResult Open(const std::string& path);

  ~SqlitePreferences() override;
  SqlitePreferences(const SqlitePreferences&) = delete;
  SqlitePreferences& operator=(const SqlitePreferences&) = delete;

  // Writes many values in one transaction (carrying progress over into a fresh file).
  void Import(const PrefMap& values) { SetAll(values); }

  void Checkpoint() override;

 protected:
  const PrefMap& Values() const override { return values_; }
  void Store(std::string_view key, PrefValue value) override;
  void Erase(std::string_view key) override;
  void StoreAll(const PrefMap& values) override;

 private:
  SqlitePreferences(sqlite3* db, std::string path, PrefMap values);
  bool Write(const std::string& key, const PrefValue& value);
  void GiveUpWriting(int rc);

  sqlite3* db_ = nullptr;  // null once a write failed: from then on, memory only
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  std::string path_;
  PrefMap values_;
};

}  // namespace sledrun
