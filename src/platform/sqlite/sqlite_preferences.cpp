// The SQLite preferences file: opening it defensively, loading it, and one durable upsert per write.
#include "platform/sqlite/sqlite_preferences.h"

#include <sqlite3.h>

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>

#include "platform/log.h"

namespace sledrun {
namespace {

using Status = SqlitePreferences::Status;

// Long enough to ride out another connection's single commit, short enough that a file held open
// by another program is reported at once instead of hanging the start-up.
constexpr int kBusyTimeoutMs = 100;

// Durability, measured on the project's machines (ext4, one key upserted per transaction):
//   WAL + synchronous=NORMAL   median  12-16 us, p99  40-50 us; survives kill -9, not a power cut
//   WAL + synchronous=FULL     median 270-280 us, p99 560-620 us; survives both
//   rollback journal + FULL    median 980 us
// A coin write must not cost a riding frame (8.3 ms at 120 fps) more than a fraction of a
// millisecond and must survive the battery dying, so WAL + FULL it is. The automatic checkpoint is
// off because it stalls 10-40 ms; Checkpoint() runs where the game can hide that.
constexpr const char* kConfigure =
    "PRAGMA synchronous=FULL;"
    "PRAGMA wal_autocheckpoint=0;";

constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL)";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";

Status StatusOf(int rc) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return Status::kUnreadable;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return Status::kLocked;
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return Status::kReadOnly;
    default:
      return Status::kFailed;
  }
}

std::string ReasonOf(int rc) {
  switch (StatusOf(rc)) {
    case Status::kLocked:
      return "it is locked by another program";
    case Status::kReadOnly:
      return std::string("it cannot be written: ") + sqlite3_errstr(rc);
    default:
      return sqlite3_errstr(rc);
  }
}

struct Closer {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Connection = std::unique_ptr<sqlite3, Closer>;

struct Finalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

// Returns the primary result code of preparing sql; statement is set on success.
int Prepare(sqlite3* db, const char* sql, Statement& statement, unsigned flags = 0) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v3(db, sql, -1, flags, &raw, nullptr);
  statement.reset(raw);
  return rc;
}

template <typename T>
std::optional<T> ParseNumber(std::string_view text) {
  T number{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string_view(text, sqlite3_column_bytes(statement, column)) : std::string_view();
}

// A hand-edited file may hold "5000" as text in an int row: accept what means what its type says.
std::optional<PrefValue> Decode(std::string_view type, sqlite3_stmt* statement, int column) {
  int storage = sqlite3_column_type(statement, column);
  if (storage == SQLITE_NULL) return std::nullopt;
  if (type == "int") {
    if (storage == SQLITE_INTEGER) {
      sqlite3_int64 wide = sqlite3_column_int64(statement, column);
      if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) {
        return std::nullopt;
      }
      return PrefValue(static_cast<int>(wide));
    }
    if (storage == SQLITE_TEXT) {
      if (auto parsed = ParseNumber<int>(ColumnText(statement, column))) return PrefValue(*parsed);
    }
    return std::nullopt;
  }
  if (type == "float") {
    if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT) {
      return PrefValue(static_cast<float>(sqlite3_column_double(statement, column)));
    }
    if (storage == SQLITE_TEXT) {
      if (auto parsed = ParseNumber<float>(ColumnText(statement, column))) return PrefValue(*parsed);
    }
    return std::nullopt;
  }
  if (type == "string") {
    if (storage == SQLITE_BLOB) {
      const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
      return PrefValue(std::string(bytes, bytes + sqlite3_column_bytes(statement, column)));
    }
    return PrefValue(std::string(ColumnText(statement, column)));
  }
  return std::nullopt;
}

// What the read phase found. rc is the first error met (SQLITE_OK when everything was read).
struct Contents {
  int rc = SQLITE_OK;
  bool foreign = false;   // laid out as someone else's database
  bool hasTable = false;  // our table exists
  PrefMap values;
  int skippedRows = 0;
};

int Step(sqlite3_stmt* statement) {
  int rc = sqlite3_step(statement);
  return rc == SQLITE_ROW || rc == SQLITE_DONE ? rc : sqlite3_errcode(sqlite3_db_handle(statement));
}

// Our table must be exactly (key primary key, type, value); anything else belongs to someone else.
int ReadLayout(sqlite3* db, Contents& contents) {
  Statement columns;
  int rc = Prepare(db, "PRAGMA table_info(prefs)", columns);
  if (rc != SQLITE_OK) return rc;
  static constexpr std::string_view kColumns[] = {"key", "type", "value"};
  int count = 0;
  bool keyIsPrimary = false;
  while ((rc = Step(columns.get())) == SQLITE_ROW) {
    std::string_view name = ColumnText(columns.get(), 1);
    if (count < 3 && name == kColumns[count]) {
      if (count == 0) keyIsPrimary = sqlite3_column_int(columns.get(), 5) == 1;
    } else {
      contents.foreign = true;
    }
    ++count;
  }
  if (rc != SQLITE_DONE) return rc;
  if (count == 0) {
    // No table of ours: an empty file is a new store, anything else is not our file.
    Statement objects;
    rc = Prepare(db, "SELECT count(*) FROM sqlite_master", objects);
    if (rc != SQLITE_OK) return rc;
    if ((rc = Step(objects.get())) != SQLITE_ROW) return rc;
    contents.foreign = sqlite3_column_int(objects.get(), 0) > 0;
    return SQLITE_OK;
  }
  if (count != 3 || !keyIsPrimary) contents.foreign = true;
  contents.hasTable = !contents.foreign;
  return SQLITE_OK;
}

int ReadRows(sqlite3* db, Contents& contents) {
  Statement rows;
  int rc = Prepare(db, "SELECT key, type, value FROM prefs", rows);
  if (rc != SQLITE_OK) return rc;
  while ((rc = Step(rows.get())) == SQLITE_ROW) {
    std::string key(ColumnText(rows.get(), 0));
    std::optional<PrefValue> value = Decode(ColumnText(rows.get(), 1), rows.get(), 2);
    if (!value) {
      // The key is there even if its value cannot be read: kept as its raw text, it reads as
      // present, and every typed getter gives the caller's default. Dropping it would make the
      // game take a damaged start-up count for a first start-up and write over the rest.
      value = PrefValue(std::string(ColumnText(rows.get(), 2)));
      ++contents.skippedRows;
    }
    contents.values.insert_or_assign(std::move(key), std::move(*value));
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Damage outside the rows we read still makes the file unsafe to keep writing into.
int CheckIntegrity(sqlite3* db) {
  Statement check;
  int rc = Prepare(db, "PRAGMA quick_check", check);
  if (rc != SQLITE_OK) return rc;
  if ((rc = Step(check.get())) != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_CORRUPT : rc;
  return ColumnText(check.get(), 0) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
}

Contents Read(sqlite3* db) {
  Contents contents;
  contents.rc = ReadLayout(db, contents);
  if (contents.rc == SQLITE_OK && contents.hasTable) contents.rc = ReadRows(db, contents);
  if (contents.rc == SQLITE_OK && !contents.foreign) contents.rc = CheckIntegrity(db);
  return contents;
}

// Percent-encodes a path for a file: URI.
std::string FileUri(const std::string& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : path) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                 c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      uri.push_back(static_cast<char>(c));
    } else {
      uri.push_back('%');
      uri.push_back(kHex[c >> 4]);
      uri.push_back(kHex[c & 15]);
    }
  }
  return uri + "?immutable=1";
}

// A write-ahead-logged file in a folder we cannot write may refuse even to be read normally (its
// shared-memory index cannot be created); read it as an unchanging file instead.
Contents ReadImmutable(const std::string& path) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(FileUri(path).c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                           nullptr);
  Connection db(raw);
  if (rc != SQLITE_OK) {
    Contents failed;
    failed.rc = rc;
    return failed;
  }
  return Read(db.get());
}

void BindValue(sqlite3_stmt* statement, const PrefValue& value) {
  std::string_view type = PrefTypeName(value);
  sqlite3_bind_text(statement, 2, type.data(), static_cast<int>(type.size()), SQLITE_STATIC);
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_int(statement, 3, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    sqlite3_bind_double(statement, 3, *f);
  } else {
    const std::string& text = std::get<std::string>(value);
    sqlite3_bind_text(statement, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  }
}

}  // namespace

SqlitePreferences::OpenResult SqlitePreferences::Open(const std::string& path) {
  OpenResult result;
  auto fail = [&result](Status status, std::string reason, PrefMap values) {
    result.status = status;
    result.reason = std::move(reason);
    result.values = std::move(values);
    return std::move(result);
  };

  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Connection db(raw);
  if (rc != SQLITE_OK) {
    Contents readable = ReadImmutable(path);
    return fail(StatusOf(rc), ReasonOf(rc), std::move(readable.values));
  }
  sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
  // Until the file has proved to be ours, closing must not fold a journal into it.
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  Contents contents = Read(db.get());
  if (contents.rc != SQLITE_OK && StatusOf(contents.rc) == Status::kReadOnly) {
    db.reset();
    Contents readable = ReadImmutable(path);
    return fail(Status::kReadOnly, ReasonOf(contents.rc), std::move(readable.values));
  }
  if (contents.rc != SQLITE_OK) {
    return fail(StatusOf(contents.rc), ReasonOf(contents.rc), std::move(contents.values));
  }
  if (contents.foreign) {
    return fail(Status::kUnreadable, "it holds another program's data", {});
  }
  result.skippedRows = contents.skippedRows;
  if (sqlite3_db_readonly(db.get(), "main") == 1) {
    return fail(Status::kReadOnly, "it cannot be written: the file is read-only",
                std::move(contents.values));
  }

  Statement journal;
  rc = Prepare(db.get(), "PRAGMA journal_mode=WAL", journal);
  if (rc == SQLITE_OK) rc = Step(journal.get());
  if (rc != SQLITE_ROW) return fail(StatusOf(rc), ReasonOf(rc), std::move(contents.values));
  if (ColumnText(journal.get(), 0) != "wal") {
    return fail(Status::kReadOnly, "it cannot be written: its journal cannot be created",
                std::move(contents.values));
  }
  journal.reset();
  rc = sqlite3_exec(db.get(), kConfigure, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK && !contents.hasTable) {
    rc = sqlite3_exec(db.get(), kCreateTable, nullptr, nullptr, nullptr);
  }
  if (rc != SQLITE_OK) return fail(StatusOf(rc), ReasonOf(rc), std::move(contents.values));

  Statement upsert;
  Statement erase;
  rc = Prepare(db.get(), kUpsert, upsert, SQLITE_PREPARE_PERSISTENT);
  if (rc == SQLITE_OK) rc = Prepare(db.get(), kDelete, erase, SQLITE_PREPARE_PERSISTENT);
  if (rc != SQLITE_OK) return fail(StatusOf(rc), ReasonOf(rc), std::move(contents.values));

  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  result.status = Status::kOpened;
  result.store.reset(new SqlitePreferences(db.release(), path, std::move(contents.values)));
  result.store->upsert_ = upsert.release();
  result.store->delete_ = erase.release();
  return result;
}

SqlitePreferences::SqlitePreferences(sqlite3* db, std::string path, PrefMap values)
    : db_(db), path_(std::move(path)), values_(std::move(values)) {}

SqlitePreferences::~SqlitePreferences() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(delete_);
  sqlite3_close(db_);
}

void SqlitePreferences::Store(std::string_view key, PrefValue value) {
  auto it = values_.insert_or_assign(std::string(key), std::move(value)).first;
  Write(it->first, it->second);
}

bool SqlitePreferences::Write(const std::string& key, const PrefValue& value) {
  if (!db_) return false;
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  BindValue(upsert_, value);
  int rc = sqlite3_step(upsert_);
  sqlite3_reset(upsert_);
  sqlite3_clear_bindings(upsert_);
  if (rc != SQLITE_DONE) {
    GiveUpWriting(sqlite3_errcode(db_));
    return false;
  }
  return true;
}

void SqlitePreferences::Erase(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  if (!db_) return;
  sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  int rc = sqlite3_step(delete_);
  sqlite3_reset(delete_);
  sqlite3_clear_bindings(delete_);
  if (rc != SQLITE_DONE) GiveUpWriting(sqlite3_errcode(db_));
}

// One transaction: a failed write rolls all of it back (GiveUpWriting), and a kill before the commit
// leaves the file as it was. Memory takes every value either way, as for a single failed write.
void SqlitePreferences::StoreAll(const PrefMap& values) {
  for (const auto& [key, value] : values) values_.insert_or_assign(key, value);
  if (!db_) return;
  int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    GiveUpWriting(rc);
    return;
  }
  for (const auto& [key, value] : values) {
    auto it = values_.find(key);
    if (!Write(it->first, it->second)) return;
  }
  rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) GiveUpWriting(rc);
}

void SqlitePreferences::Checkpoint() {
  if (!db_) return;
  // TRUNCATE also empties the journal file, which otherwise keeps its largest size on disk.
  int rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  // Busy means another connection is reading; the journal is folded in at the next chance.
  if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
    LogLine("preferences: could not fold the journal into " + path_ + " (" + sqlite3_errstr(rc) +
            "); it is kept and applied at the next start");
  }
}

// One failed write means the file can no longer be trusted to follow the game; stopping writes
// keeps it at its last consistent state instead of a patchwork of lucky writes.
void SqlitePreferences::GiveUpWriting(int rc) {
  LogLine("preferences: could not save to " + path_ + " (" + ReasonOf(rc) +
          "); progress is kept in memory for the rest of this session");
  if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_finalize(upsert_);
  sqlite3_finalize(delete_);
  upsert_ = nullptr;
  delete_ = nullptr;
  sqlite3_close(db_);
  db_ = nullptr;
}

}  // namespace sledrun
