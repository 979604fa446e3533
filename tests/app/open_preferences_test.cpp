// Opening the saved-progress file whatever state it is in: it must never crash, never lose a
// committed write, and never destroy a file it cannot use.
#include "app/open_preferences.h"

#include <gtest/gtest.h>
#include <grp.h>
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/sqlite/temp_folder.h"

namespace sledrun {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// Collects every line logged while it lives. The sink holds a pointer to this object, so the
// destructor must clear it. In most tests it is declared before the store, so that the store
// closes first and its closing lines are still caught.
class LogCapture {
 public:
  LogCapture() {
    SetLogSink([this](std::string_view line) { lines.emplace_back(line); });
  }
  ~LogCapture() { SetLogSink({}); }
  std::vector<std::string> lines;
};

// Another program's access to the file, through SQLite itself.
class RawConnection {
 public:
  // SQLite creates the file on first write if it is missing, which the bad-file makers below rely
  // on.
  explicit RawConnection(const fs::path& file) { sqlite3_open(file.c_str(), &db_); }
  ~RawConnection() { sqlite3_close(db_); }
  // A failed ASSERT leaves only this function: the calling test is marked as failed but runs on.
  void Exec(const std::string& sql) {
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << error;
  }
  // First column of the first row, or -1 when there is no row. SQL that fails to prepare also
  // gives -1, since stepping a null statement returns an error rather than a row.
  int Int(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr);
    int value = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
    sqlite3_finalize(statement);
    return value;
  }

 private:
  sqlite3* db_ = nullptr;
};

// The seed fixes the bytes: mt19937 yields the same sequence on every platform, so a failing case
// can be repeated.
std::string RandomBytes(size_t count, unsigned seed) {
  std::mt19937 generator(seed);
  std::string bytes(count, '\0');
  for (char& c : bytes) c = static_cast<char>(generator() & 0xff);
  return bytes;
}

// The files the store set aside, without their journals.
std::vector<fs::path> SetAside(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
    // A database set aside together with its journal would otherwise count twice, and the tests
    // expect exactly one result.
    bool companion = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
    if (name.starts_with("prefs.sqlite3.bad-") && !companion) found.push_back(entry.path());
  }
  return found;
}

class OpenPreferencesTest : public ::testing::Test {
 protected:
  fs::path File() const { return folder.Path() / "prefs.sqlite3"; }

  // A store holding a few values, closed as the game closes it.
  void SaveProgress() {
    auto prefs = OpenPreferences(folder.Str());
    prefs->SetInt("PlayerCoins", 12);
    prefs->SetString("CoinsArray", "101");
    prefs->SetFloat("Volume", 0.5f);
  }

  // What a game killed mid-run leaves behind: its last write still only in the journal.
  static void CrashAfterSaving(const TempFolder& where, int coins) {
    // The block runs in a child process, so only the files in the folder carry over to the test.
    // SIGKILL lets no destructor run, so the store is never closed and the journal is not folded
    // back into the main file.
    EXPECT_EXIT(
        {
          auto prefs = OpenPreferences(where.Str());
          prefs->SetInt("PlayerCoins", coins);
          raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");
  }

  TempFolder folder;
};

TEST_F(OpenPreferencesTest, CreatesAMissingDataFolderQuietly) {
  LogCapture log;
  fs::path nested = folder.Path() / "a" / "b";
  auto prefs = OpenPreferences(nested.string());
  prefs->SetInt("k", 1);
  EXPECT_TRUE(fs::exists(nested / "prefs.sqlite3"));
  EXPECT_TRUE(log.lines.empty());
}

// The store still has to work when its folder cannot exist: the set reads back from memory, one
// line is logged, and the file standing in the way keeps its bytes.
TEST_F(OpenPreferencesTest, ADataFolderThatIsAFileKeepsProgressInMemory) {
  fs::path notFolder = folder.Path() / "data";
  WriteBytes(notFolder, "mine");
  LogCapture log;
  auto prefs = OpenPreferences(notFolder.string());
  prefs->SetInt("k", 7);
  EXPECT_EQ(prefs->GetInt("k"), 7);
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(ReadBytes(notFolder), "mine");
}

// One way for the file to be unusable; make writes it at the given path before the store is
// opened.
struct BadFile {
  const char* name;
  std::function<void(const fs::path&)> make;
};

const BadFile kBadFiles[] = {
    {"random bytes", [](const fs::path& f) { WriteBytes(f, RandomBytes(4096, 1)); }},
    {"damaged database",
     [](const fs::path& f) {
       // The explicit length 16 keeps the literal's closing zero byte, which belongs to SQLite's
       // header. With 4080 random bytes the file is 4096 long, so it passes for a database by its
       // first bytes only.
       WriteBytes(f, std::string("SQLite format 3\0", 16) + RandomBytes(4080, 2));
     }},
    {"table of another layout",
     [](const fs::path& f) {
       // The temporary connection closes at the end of the statement, so the file is complete
       // before the test reads it.
       RawConnection(f).Exec("CREATE TABLE prefs(a INTEGER, b TEXT); INSERT INTO prefs VALUES(1, 'x')");
     }},
    {"our columns without a primary key",
     [](const fs::path& f) {
       RawConnection(f).Exec(
           "CREATE TABLE prefs(key TEXT, type TEXT, value); INSERT INTO prefs VALUES('k', 'int', 3)");
     }},
    {"unrelated database",
     [](const fs::path& f) {
       RawConnection(f).Exec("CREATE TABLE scores(x); INSERT INTO scores VALUES(99)");
     }},
};

TEST_F(OpenPreferencesTest, AnUnusableFileIsKeptAsideAndAFreshOneStarted) {
  for (const BadFile& bad : kBadFiles) {
    SCOPED_TRACE(bad.name);
    TempFolder here;
    fs::path file = here.Path() / "prefs.sqlite3";
    bad.make(file);
    // Read before the store opens the file, so the copy set aside can be compared byte for byte.
    const std::string original = ReadBytes(file);

    LogCapture log;
    auto prefs = OpenPreferences(here.Str());
    prefs->SetInt("k", 1);
    EXPECT_EQ(log.lines.size(), 1u);

    std::vector<fs::path> aside = SetAside(here.Path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), original);

    // Closing and reopening proves the value reached the fresh file and was not just held in
    // memory.
    prefs.reset();
    EXPECT_EQ(OpenPreferences(here.Str())->GetInt("k"), 1);
    EXPECT_EQ(log.lines.size(), 1u) << "the fresh file opens cleanly";
  }
}

TEST_F(OpenPreferencesTest, ALockedFileKeepsProgressInMemory) {
  SaveProgress();
  const std::string before = ReadBytes(File());
  {
    RawConnection holder(File());
    // With a write-ahead journal, BEGIN EXCLUSIVE alone would still let others read. The exclusive
    // locking mode shuts readers out too, so the store can neither load nor save.
    holder.Exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE");

    LogCapture log;
    auto prefs = OpenPreferences(folder.Str());
    prefs->SetInt("PlayerCoins", 13);
    EXPECT_EQ(prefs->GetInt("PlayerCoins"), 13);
    EXPECT_EQ(log.lines.size(), 1u);
  }
  EXPECT_EQ(ReadBytes(File()), before);
  EXPECT_TRUE(SetAside(folder.Path()).empty());
  // 12 is the value from SaveProgress; the 13 set under the lock lived only in memory and went
  // with that store.
  EXPECT_EQ(OpenPreferences(folder.Str())->GetInt("PlayerCoins"), 12);
}

// Another program's commit in the way is "not now", never the end of saving: the change waits and
// goes in with the next one that gets through.
TEST_F(OpenPreferencesTest, AWriteRefusedWhileAnotherProgramWritesIsSavedWithTheNext) {
  auto prefs = OpenPreferences(folder.Str());
  prefs->SetInt("PlayerCoins", 1);
  LogCapture log;
  {
    RawConnection writer(File());
    // Takes the write lock without changing anything, so both sets below are refused while the
    // file's contents stay as they were.
    writer.Exec("BEGIN IMMEDIATE");
    prefs->SetInt("PlayerCoins", 2);
    prefs->SetString("CoinsArray", "10");
    writer.Exec("ROLLBACK");
  }
  // Two sets were refused but only one line was logged: the trouble is reported when it starts,
  // not per write.
  EXPECT_EQ(log.lines.size(), 1u);
  prefs->SetInt("CurrentLevel", 3);
  EXPECT_EQ(log.lines.size(), 2u) << "the second line says saving works again";
  prefs.reset();
  prefs = OpenPreferences(folder.Str());
  EXPECT_EQ(prefs->GetInt("PlayerCoins"), 2);
  EXPECT_EQ(prefs->GetString("CoinsArray"), "10");
  EXPECT_EQ(prefs->GetInt("CurrentLevel"), 3);
}

TEST_F(OpenPreferencesTest, HandEditedRowsReadAsTheirTypeSaysOrAsPresentWithTheDefault) {
  SaveProgress();
  // A number stored as text still reads as a number. The other three rows cannot be read: an
  // unknown type, a word where an int belongs, and 99999999999, which is beyond the int limit of
  // 2147483647.
  RawConnection(File()).Exec(
      "UPDATE prefs SET value = '5000' WHERE key = 'PlayerCoins';"
      "INSERT INTO prefs VALUES('odd', 'blob', 1), ('word', 'int', 'abc'), ('huge', 'int', "
      "99999999999), ('Volume2', 'float', '0.25')");

  LogCapture log;
  auto prefs = OpenPreferences(folder.Str());
  EXPECT_EQ(prefs->GetInt("PlayerCoins"), 5000);
  EXPECT_EQ(prefs->GetFloat("Volume2"), 0.25f);
  for (const char* key : {"odd", "word", "huge"}) {
    EXPECT_TRUE(prefs->HasKey(key)) << key;
    EXPECT_EQ(prefs->GetInt(key, -1), -1) << key;
    EXPECT_EQ(prefs->GetFloat(key, -1), -1) << key;
  }
  EXPECT_EQ(log.lines.size(), 1u);
  prefs.reset();
  // Three rows from SaveProgress plus the four inserted here make 7, so the unreadable ones
  // survived the open and the close.
  EXPECT_EQ(RawConnection(File()).Int("SELECT count(*) FROM prefs"), 7) << "nothing was deleted";
}

TEST_F(OpenPreferencesTest, TheJournalStaysBoundedAndIsEmptiedWhenAsked) {
  auto prefs = OpenPreferences(folder.Str());
  const fs::path journal = folder.Path() / "prefs.sqlite3-wal";
  // Each commit appends at least one 4 KiB page; unbounded, 3000 of them would need 12 MiB.
  const int writes = 3000;
  uintmax_t largest = 0;
  for (int i = 0; i < writes; ++i) {
    prefs->SetInt("PlayerCoins", i);
    // Measured after each write, because the journal may shrink again and its final size would
    // hide an earlier peak.
    largest = std::max(largest, fs::file_size(journal));
  }
  EXPECT_LT(largest, 5u << 20);

  prefs->Checkpoint();
  EXPECT_EQ(fs::file_size(journal), 0u);
  // Read through a second connection while the store is still open and the journal is empty, so
  // the value must be in the main file. The loop ends at i = 2999.
  EXPECT_EQ(RawConnection(File()).Int("SELECT value FROM prefs WHERE key = 'PlayerCoins'"),
            writes - 1);
}

// These cases run in a child process: one is killed mid-game, the others give up root.
using OpenPreferencesDeathTest = OpenPreferencesTest;

TEST_F(OpenPreferencesDeathTest, AKilledGameLosesNothingItSaved) {
  SaveProgress();
  EXPECT_EXIT(
      {
        auto prefs = OpenPreferences(folder.Str());
        prefs->SetInt("PlayerCoins", 13);
        prefs->DeleteKey("CoinsArray");
        prefs->SetString("CoinsArray", "100");
        prefs->SetInt("CurrentLevel", 4);
        raise(SIGKILL);
      },
      ::testing::KilledBySignal(SIGKILL), "");
  LogCapture log;
  auto prefs = OpenPreferences(folder.Str());
  EXPECT_EQ(prefs->GetInt("PlayerCoins"), 13);
  EXPECT_EQ(prefs->GetString("CoinsArray"), "100");
  EXPECT_EQ(prefs->GetInt("CurrentLevel"), 4);
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(OpenPreferencesDeathTest, ADamagedFileIsKeptWithItsJournalAndGivesUpWhatItCanRead) {
  SaveProgress();
  int indexPage = 0;
  int pageSize = 0;
  {
    RawConnection raw(File());
    // The index on the key column has its own root page, so it can be ruined without touching the
    // rows.
    indexPage = raw.Int("SELECT rootpage FROM sqlite_master WHERE type = 'index'");
    pageSize = raw.Int("PRAGMA page_size");
  }
  // Page 1 holds the schema, and -1 would mean no index was found; either would make the overwrite
  // below hit the wrong place.
  ASSERT_GT(indexPage, 1);
  CrashAfterSaving(folder, 40);
  // Garbage over the key index: the rows can still be read, but the file is not fit to write into.
  std::string bytes = ReadBytes(File());
  ASSERT_GE(bytes.size(), static_cast<size_t>(indexPage * pageSize));
  // Pages count from 1, so page n starts at (n - 1) * pageSize: with 4096-byte pages, page 3
  // covers bytes 8192 to 12287.
  bytes.replace((indexPage - 1) * pageSize, pageSize, RandomBytes(pageSize, 3));
  // Damage on the disk leaves the file's time as it was, older than its journal.
  const auto written = fs::last_write_time(File());
  WriteBytes(File(), bytes);
  fs::last_write_time(File(), written);
  // Taken before the store opens, since opening may move or empty the journal.
  const std::string journal = ReadBytes(folder.Path() / "prefs.sqlite3-wal");
  ASSERT_FALSE(journal.empty());

  LogCapture log;
  auto prefs = OpenPreferences(folder.Str());
  EXPECT_EQ(log.lines.size(), 1u);
  std::vector<fs::path> aside = SetAside(folder.Path());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadBytes(aside[0]), bytes);
  EXPECT_EQ(ReadBytes(aside[0].string() + "-wal"), journal);

  prefs.reset();
  prefs = OpenPreferences(folder.Str());
  // The 40 was only in the journal and the other two values were in the main file, so both were
  // read during the rescue. Reopening shows they were saved to the new file.
  EXPECT_EQ(prefs->GetInt("PlayerCoins"), 40);
  EXPECT_EQ(prefs->GetString("CoinsArray"), "101");
  EXPECT_EQ(prefs->GetFloat("Volume"), 0.5f);
}

// Root ignores file permissions, so the permission cases drop to an ordinary user first.
void BecomeOrdinaryUser(const fs::path& folder) {
  if (geteuid() != 0) return;
  constexpr uid_t kNobody = 65534;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    lchown(entry.path().c_str(), kNobody, kNobody);
  }
  // The order matters: changing owners, groups and the group id needs root, so setuid comes last.
  // Once it succeeds there is no way back, which is why this runs only in a child process.
  bool dropped = lchown(folder.c_str(), kNobody, kNobody) == 0 && setgroups(0, nullptr) == 0 &&
                 setgid(kNobody) == 0 && setuid(kNobody) == 0;
  if (!dropped) {
    std::fprintf(stderr, "could not become an ordinary user\n");
    // Code 2 keeps a failed set-up apart from a failed check, which exits with 1.
    _exit(2);
  }
}

struct ReadOnlyCase {
  const char* name;
  fs::perms file;
  fs::perms folder;
  bool crashed;  // the last write is still in the journal
};

constexpr fs::perms kReadOnly = fs::perms::owner_read;
constexpr fs::perms kReadWrite = fs::perms::owner_read | fs::perms::owner_write;
// The execute bit lets files inside be opened by name; without the write bit none can be created,
// renamed or removed, journals included.
constexpr fs::perms kReadOnlyFolder = fs::perms::owner_read | fs::perms::owner_exec;
const ReadOnlyCase kReadOnlyCases[] = {
    {"read-only file", kReadOnly, fs::perms::owner_all, false},
    {"read-only folder", kReadWrite, kReadOnlyFolder, false},
    {"read-only file after a crash", kReadOnly, fs::perms::owner_all, true},
    // Without write access anywhere SQLite cannot even build its journal index to read.
    {"read-only file and folder", kReadOnly, kReadOnlyFolder, false},
};

TEST_F(OpenPreferencesDeathTest, AFileThatCannotBeWrittenIsReadAndLeftAlone) {
  for (const ReadOnlyCase& c : kReadOnlyCases) {
    SCOPED_TRACE(c.name);
    TempFolder here;
    {
      auto prefs = OpenPreferences(here.Str());
      // In the crashed case 11 is in the main file and 12 only in the journal, so reading 12 below
      // proves the journal was used. Otherwise 12 is stored directly.
      prefs->SetInt("PlayerCoins", c.crashed ? 11 : 12);
      prefs->SetString("CoinsArray", "101");
    }
    if (c.crashed) CrashAfterSaving(here, 12);
    const fs::path file = here.Path() / "prefs.sqlite3";
    const std::string before = ReadBytes(file);
    EXPECT_EXIT(
        {
          BecomeOrdinaryUser(here.Path());
          fs::permissions(file, c.file);
          fs::permissions(here.Path(), c.folder);
          bool failed = false;
          auto expect = [&failed](bool ok, const char* what) {
            // A gtest expectation failing in the child would not reach the parent, which sees only
            // the exit code and stderr. Failures are therefore printed and gathered into one flag,
            // and the later checks still run.
            if (!ok) std::fprintf(stderr, "failed: %s\n", what);
            failed = failed || !ok;
          };
          LogCapture log;
          auto prefs = OpenPreferences(here.Str());
          expect(prefs->GetInt("PlayerCoins") == 12, "stored int is readable");
          expect(prefs->GetString("CoinsArray") == "101", "stored string is readable");
          prefs->SetInt("PlayerCoins", 13);
          expect(prefs->GetInt("PlayerCoins") == 13, "a set is kept in memory");
          expect(log.lines.size() == 1, "exactly one log line");
          expect(ReadBytes(file) == before, "file unchanged");
          expect(OpenPreferences(here.Str())->GetInt("PlayerCoins") == 12, "the set stayed in memory");
          _exit(failed ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
  }
}

}  // namespace
}  // namespace sledrun
