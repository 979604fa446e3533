// Saved progress in an SQLite file: every commit is durable before it returns, reads come from a copy
// held in memory, and the journal is folded into the file when it grows past a bound or the game asks.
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

  // Opens or creates the file and loads all of it. Never modifies a file it reports as unreadable,
  // and a file it cannot write is left without any companion file it did not find.
  static OpenResult Open(const std::string& path);
  // Reads the file (and, with withJournal, its journal) without writing anything anywhere; values
  // are empty when there is no file. status is kOpened when all of it was read; store is never set.
  static OpenResult ReadOnly(const std::string& path, bool withJournal = true);

  // True when path's journal holds commits but is older than path itself and no checkpoint of it
  // was under way: it was left by an earlier file of that name (a save copied over the one a killed
  // run left its journal beside), and replaying it would write that run's values over the file.
  static bool JournalIsStale(const std::string& path);

  ~SqlitePreferences() override;
  SqlitePreferences(const SqlitePreferences&) = delete;
  SqlitePreferences& operator=(const SqlitePreferences&) = delete;

  // Writes many values in one transaction (carrying progress over into a fresh file).
  void Import(const PrefMap& values) { SetAll(values); }

  void Checkpoint() override;

 protected:
  void Persist(const PrefChanges& changes) override;

 private:
  SqlitePreferences(sqlite3* db, std::string path, PrefMap values);
  int WriteUnsaved();
  void GiveUpWriting(int rc);

  sqlite3* db_ = nullptr;  // null once a write failed for good: from then on, memory only
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  std::string path_;
  // Changes a busy or full file refused; they go in with the next commit that gets through.
  PrefChanges unsaved_;
  bool delayLogged_ = false;
};

}  // namespace sledrun
