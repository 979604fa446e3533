// The SQLite preferences file: opening it defensively, loading it, and one durable upsert per write.
#include "platform/sqlite/sqlite_preferences.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <optional>
#include <type_traits>

#include "platform/log.h"
#include "util/number_text.h"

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
// millisecond and must survive the battery dying, so WAL + FULL it is.
constexpr const char* kConfigure =
    "PRAGMA synchronous=FULL;";
// SQLite's own checkpoint stalls 10-40 ms, so Checkpoint() folds the journal in where the game can
// hide that; this bound only keeps the journal from growing without end in between (a nearly full
// disk must still take a first start-up), at one hidden-able stall per this many pages written.
constexpr int kAutoCheckpointPages = 1000;
// After a checkpoint the journal file is cut back to this size instead of keeping its largest.
constexpr const char* kJournalSizeLimit = "PRAGMA journal_size_limit=1048576";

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
  if constexpr (std::is_floating_point_v<T>) {
    if (!ParseFloat(text, number)) return std::nullopt;
  } else {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  }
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

bool SameWord(std::string_view a, std::string_view b) {
  return a.size() == b.size() && sqlite3_strnicmp(a.data(), b.data(), static_cast<int>(a.size())) == 0;
}

int Step(sqlite3_stmt* statement) {
  int rc = sqlite3_step(statement);
  return rc == SQLITE_ROW || rc == SQLITE_DONE ? rc : sqlite3_errcode(sqlite3_db_handle(statement));
}

// Our table must be exactly (key primary key, type, value); anything else belongs to someone else.
int ReadLayout(sqlite3* db, Contents& contents) {
  Statement columns;
  int rc = Prepare(db, "PRAGMA table_info(prefs)", columns);
  if (rc != SQLITE_OK) return rc;
  // Names and declared types as kCreateTable makes them: "key INTEGER PRIMARY KEY" would turn every
  // text key into a type error, so a table that only has our names is someone else's too.
  static constexpr std::string_view kColumns[] = {"key", "type", "value"};
  static constexpr std::string_view kTypes[] = {"TEXT", "TEXT", ""};
  int count = 0;
  bool keyIsPrimary = false;
  while ((rc = Step(columns.get())) == SQLITE_ROW) {
    std::string_view name = ColumnText(columns.get(), 1);
    if (count < 3 && name == kColumns[count] && SameWord(ColumnText(columns.get(), 2), kTypes[count])) {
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
std::string FileUri(const std::string& path, const char* query) {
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
  return uri + query;
}

bool Exists(const std::string& path) {
  struct stat info{};
  return stat(path.c_str(), &info) == 0;
}

off_t SizeOf(const std::string& path) {
  struct stat info{};
  return stat(path.c_str(), &info) == 0 ? info.st_size : -1;
}

// The index and journal files SQLite may create beside the store. A connection that cannot write
// must leave none it did not find: one made from a read-only file is read-only too (SQLite copies
// the file's mode), and would stop the store from ever being written again after a chmod.
class Companions {
 public:
  explicit Companions(std::string path) : path_(std::move(path)) {
    for (size_t i = 0; i < std::size(kSuffixes); ++i) found_[i] = Exists(path_ + kSuffixes[i]);
  }
  bool JournalHasFrames() const { return SizeOf(path_ + "-wal") > 0; }
  // Call once every connection to the file is closed.
  void RemoveNew() const {
    for (size_t i = 0; i < std::size(kSuffixes); ++i) {
      if (!found_[i]) unlink((path_ + kSuffixes[i]).c_str());
    }
  }

 private:
  static constexpr const char* kSuffixes[] = {"-wal", "-shm"};
  std::string path_;
  bool found_[2] = {};
};

Contents OpenAndRead(const std::string& uri) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  Connection db(raw);
  if (rc != SQLITE_OK) {
    Contents failed;
    failed.rc = rc;
    return failed;
  }
  sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
  return Read(db.get());
}

// Reads what is on disk without changing it. With a journal that still holds commits, a read-only
// connection replays it in memory; when even that is refused (a folder we cannot write, a file
// another program holds exclusively) the file is read as unchanging, which sees what the last
// checkpoint folded in.
Contents ReadWithoutWriting(const std::string& path, bool withJournal = true) {
  Companions companions(path);
  if (withJournal && companions.JournalHasFrames()) {
    Contents contents = OpenAndRead(FileUri(path, "?mode=ro"));
    companions.RemoveNew();
    if (contents.rc == SQLITE_OK) return contents;
  }
  return OpenAndRead(FileUri(path, "?immutable=1"));
}

unsigned BigEndian(const unsigned char* bytes, int count) {
  unsigned value = 0;
  for (int i = 0; i < count; ++i) value = value << 8 | bytes[i];
  return value;
}

// SQLite reads a page cut short as if the missing bytes were zeros, and no check of its own sees a
// string that lost its last character: the file's length must agree with its header. The main file
// only ever grows or shrinks by whole pages, and while its journal holds commits its header may lag
// behind them, so the page count is compared only without one.
bool LengthAgreesWithHeader(const std::string& path, bool journalHasFrames) {
  const off_t size = SizeOf(path);
  if (size <= 0) return true;
  unsigned char header[100];
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return true;  // SQLite reports why it cannot be opened
  const ssize_t got = pread(fd, header, sizeof header, 0);
  close(fd);
  if (got != static_cast<ssize_t>(sizeof header) || std::memcmp(header, "SQLite format 3", 16) != 0) {
    return true;  // not a database at all: SQLite says so
  }
  unsigned pageSize = BigEndian(header + 16, 2);
  if (pageSize == 1) pageSize = 65536;
  if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) return true;
  if (size % pageSize != 0) return false;
  // The page count is valid only when written by the same change as the version number beside it.
  const bool countValid = BigEndian(header + 24, 4) == BigEndian(header + 92, 4);
  const unsigned long long pages = BigEndian(header + 28, 4);
  if (countValid && !journalHasFrames && pages * pageSize != static_cast<unsigned long long>(size)) {
    return false;
  }
  return true;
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

// Answers that say "not now" rather than "never": another program's commit, or a disk that may
// have room again after the player frees some.
bool Transient(int rc) {
  rc &= 0xff;
  return rc == SQLITE_BUSY || rc == SQLITE_LOCKED || rc == SQLITE_FULL;
}

}  // namespace

bool SqlitePreferences::JournalIsStale(const std::string& path) {
  struct stat store{}, journal{};
  if (stat(path.c_str(), &store) != 0 || stat((path + "-wal").c_str(), &journal) != 0) return false;
  if (journal.st_size == 0) return false;
  const bool older = journal.st_mtim.tv_sec != store.st_mtim.tv_sec
                         ? journal.st_mtim.tv_sec < store.st_mtim.tv_sec
                         : journal.st_mtim.tv_nsec < store.st_mtim.tv_nsec;
  if (!older) return false;
  // A checkpoint writes the file while its journal stays as it was, and a kill part-way through one
  // leaves a file that only its journal can make whole again. SQLite's index of the journal marks
  // such a checkpoint: the frames it set out to copy (nBackfillAttempted, at byte 128) run past
  // the ones it finished (nBackfill, at byte 96). The index must describe this journal: its copy of
  // the journal's salts (bytes 32-39) equals the journal header's (bytes 16-23).
  unsigned char index[136], header[24];
  int shm = open((path + "-shm").c_str(), O_RDONLY | O_CLOEXEC);
  int wal = open((path + "-wal").c_str(), O_RDONLY | O_CLOEXEC);
  const bool readable = shm >= 0 && wal >= 0 &&
                        pread(shm, index, sizeof index, 0) == static_cast<ssize_t>(sizeof index) &&
                        pread(wal, header, sizeof header, 0) == static_cast<ssize_t>(sizeof header);
  if (shm >= 0) close(shm);
  if (wal >= 0) close(wal);
  if (!readable || std::memcmp(index + 32, header + 16, 8) != 0) return true;
  std::uint32_t backfilled = 0, attempted = 0;
  std::memcpy(&backfilled, index + 96, sizeof backfilled);  // the index is in the machine's order
  std::memcpy(&attempted, index + 128, sizeof attempted);
  return attempted <= backfilled;
}

SqlitePreferences::OpenResult SqlitePreferences::ReadOnly(const std::string& path, bool withJournal) {
  OpenResult result;
  if (!Exists(path)) {
    result.status = Status::kOpened;
    return result;
  }
  if (!LengthAgreesWithHeader(path, withJournal && Companions(path).JournalHasFrames())) {
    result.status = Status::kUnreadable;
    result.reason = "its length does not match its header: it was cut short";
  }
  Contents contents = ReadWithoutWriting(path, withJournal);
  result.values = std::move(contents.values);
  result.skippedRows = contents.skippedRows;
  if (result.status == Status::kUnreadable) {
    // What could be read is still shown, as the game would carry it over.
  } else if (contents.foreign) {
    result.status = Status::kUnreadable;
    result.reason = "it holds another program's data";
  } else if (contents.rc != SQLITE_OK) {
    result.status = StatusOf(contents.rc);
    result.reason = ReasonOf(contents.rc);
  } else {
    result.status = Status::kOpened;
  }
  return result;
}

SqlitePreferences::OpenResult SqlitePreferences::Open(const std::string& path) {
  OpenResult result;
  const Companions companions(path);
  Connection db;
  // Every refusal reads what it can without the writable connection, and leaves no new companion.
  auto fail = [&](Status status, std::string reason, PrefMap values) {
    db.reset();
    companions.RemoveNew();
    if (values.empty() && status != Status::kUnreadable) values = ReadWithoutWriting(path).values;
    result.status = status;
    result.reason = std::move(reason);
    result.values = std::move(values);
    return std::move(result);
  };

  if (!LengthAgreesWithHeader(path, companions.JournalHasFrames())) {
    // What SQLite can still read is carried over; the last page is the one that lost its bytes.
    return fail(Status::kUnreadable, "its length does not match its header: it was cut short",
                ReadWithoutWriting(path).values);
  }

  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  db.reset(raw);
  if (rc != SQLITE_OK) return fail(StatusOf(rc), ReasonOf(rc), {});
  sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
  // Until the file has proved to be ours, closing must not fold a journal into it.
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // SQLite opens a file it may not write read-only without saying so; reading through that
  // connection would make read-only companions.
  if (sqlite3_db_readonly(db.get(), "main") == 1) {
    return fail(Status::kReadOnly, "it cannot be written: the file is read-only", {});
  }

  Contents contents = Read(db.get());
  if (contents.rc != SQLITE_OK) {
    return fail(StatusOf(contents.rc), ReasonOf(contents.rc), std::move(contents.values));
  }
  if (contents.foreign) {
    return fail(Status::kUnreadable, "it holds another program's data", {});
  }
  result.skippedRows = contents.skippedRows;

  Statement journal;
  rc = Prepare(db.get(), "PRAGMA journal_mode=WAL", journal);
  if (rc == SQLITE_OK) rc = Step(journal.get());
  if (rc != SQLITE_ROW) return fail(StatusOf(rc), ReasonOf(rc), std::move(contents.values));
  if (ColumnText(journal.get(), 0) != "wal") {
    journal.reset();
    return fail(Status::kReadOnly, "it cannot be written: its journal cannot be created",
                std::move(contents.values));
  }
  journal.reset();
  rc = sqlite3_exec(db.get(), kConfigure, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db.get(), kJournalSizeLimit, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_wal_autocheckpoint(db.get(), kAutoCheckpointPages);
  if (rc == SQLITE_OK && !contents.hasTable) {
    rc = sqlite3_exec(db.get(), kCreateTable, nullptr, nullptr, nullptr);
  }
  if (rc != SQLITE_OK) return fail(StatusOf(rc), ReasonOf(rc), std::move(contents.values));

  Statement upsert;
  Statement erase;
  rc = Prepare(db.get(), kUpsert, upsert, SQLITE_PREPARE_PERSISTENT);
  if (rc == SQLITE_OK) rc = Prepare(db.get(), kDelete, erase, SQLITE_PREPARE_PERSISTENT);
  if (rc != SQLITE_OK) {
    upsert.reset();
    erase.reset();
    return fail(StatusOf(rc), ReasonOf(rc), std::move(contents.values));
  }

  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  result.status = Status::kOpened;
  result.store.reset(new SqlitePreferences(db.release(), path, std::move(contents.values)));
  result.store->upsert_ = upsert.release();
  result.store->delete_ = erase.release();
  return result;
}

SqlitePreferences::SqlitePreferences(sqlite3* db, std::string path, PrefMap values)
    : Preferences(std::move(values)), db_(db), path_(std::move(path)) {}

SqlitePreferences::~SqlitePreferences() {
  // A last chance for changes a busy or full file refused.
  if (db_ && !unsaved_.empty()) Persist({});
  sqlite3_finalize(upsert_);
  sqlite3_finalize(delete_);
  sqlite3_close(db_);
}

// One transaction for every change: a kill before the commit leaves the file as it was.
int SqlitePreferences::WriteUnsaved() {
  int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return sqlite3_extended_errcode(db_);
  for (const auto& [key, value] : unsaved_) {
    sqlite3_stmt* statement = value ? upsert_ : delete_;
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value) BindValue(statement, *value);
    rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc != SQLITE_DONE) break;
  }
  if (rc == SQLITE_DONE) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) return SQLITE_OK;
  rc = sqlite3_extended_errcode(db_);
  if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return rc;
}

void SqlitePreferences::Persist(const PrefChanges& changes) {
  for (const auto& [key, value] : changes) unsaved_.insert_or_assign(key, value);
  if (!db_ || unsaved_.empty()) return;
  int rc = WriteUnsaved();
  if (rc == SQLITE_OK) {
    unsaved_.clear();
    if (delayLogged_) LogLine("preferences: " + path_ + " takes writes again; nothing was lost");
    delayLogged_ = false;
    return;
  }
  if (Transient(rc)) {
    if (!delayLogged_) {
      LogLine("preferences: could not save to " + path_ + " just now (" + ReasonOf(rc) +
              "); trying again with the next change");
    }
    delayLogged_ = true;
    return;
  }
  GiveUpWriting(rc);
}

void SqlitePreferences::Checkpoint() {
  if (!db_) return;
  if (!unsaved_.empty()) Persist({});
  // TRUNCATE also empties the journal file, which otherwise keeps its largest size on disk.
  int rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  // Busy means another connection is reading; the journal is folded in at the next chance.
  if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
    LogLine("preferences: could not fold the journal into " + path_ + " (" + sqlite3_errstr(rc) +
            "); it is kept and applied at the next start");
  }
}

// A failure that is not "not now" means the file can no longer be trusted to follow the game;
// stopping writes keeps it at its last consistent state instead of a patchwork of lucky writes.
void SqlitePreferences::GiveUpWriting(int rc) {
  LogLine("preferences: could not save to " + path_ + " (" + ReasonOf(rc) +
          "); progress is kept in memory for the rest of this session and will not be saved");
  sqlite3_finalize(upsert_);
  sqlite3_finalize(delete_);
  upsert_ = nullptr;
  delete_ = nullptr;
  sqlite3_close(db_);
  db_ = nullptr;
}

}  // namespace sledrun
