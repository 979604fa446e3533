// The coin total and its seal reach the saved-progress file together or not at all: a store that
// fails or is killed part-way through a coin save must never hold a total its seal does not match,
// because the next start-up would reset that total to 0.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "core/integrity.h"
#include "core/pref_keys.h"
#include "platform/headless/memory_preferences.h"
#include "platform/sqlite/sqlite_preferences.h"
#include "platform/sqlite/temp_folder.h"

namespace sledrun {
namespace {

constexpr int kEarned = 5;  // the total saved before the save under test

std::string MakeStoreWithCoins(const test::TempFolder& folder, int total) {
  const std::string path = (folder.Path() / "prefs.db").string();
  auto opened = SqlitePreferences::Open(path);
  EXPECT_EQ(opened.status, SqlitePreferences::Status::kOpened) << opened.reason;
  SaveCoins(*opened.store, total);
  return path;
}

// What the next start-up would read.
struct Reopened {
  int total = -1;
  bool verified = false;
};
Reopened Reopen(const std::string& path) {
  auto opened = SqlitePreferences::Open(path);
  EXPECT_EQ(opened.status, SqlitePreferences::Status::kOpened) << opened.reason;
  if (!opened.store) return {};
  return {opened.store->GetInt(PrefKeys::kPlayerCoins), CoinsVerified(*opened.store)};
}

TEST(CoinSaveTest, BothStoresKeepTheTotalAndItsSealTogether) {
  MemoryPreferences memory;
  SaveCoins(memory, 12);
  EXPECT_EQ(memory.GetInt(PrefKeys::kPlayerCoins), 12);
  EXPECT_TRUE(CoinsVerified(memory));

  test::TempFolder folder;
  const std::string path = MakeStoreWithCoins(folder, 12);
  Reopened next = Reopen(path);
  EXPECT_EQ(next.total, 12);
  EXPECT_TRUE(next.verified);
}

// The seal's write fails (the disk is full, say) after the total's went through: the file keeps the
// earlier pair, and the session keeps counting in memory.
TEST(CoinSaveTest, AFailedSealWriteTakesTheTotalBackWithIt) {
  test::TempFolder folder;
  const std::string path = MakeStoreWithCoins(folder, kEarned);
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    const char* failHashWrites =
        "CREATE TRIGGER fail_insert BEFORE INSERT ON prefs WHEN NEW.key = 'PlayerCoins_Hash' "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END;"
        "CREATE TRIGGER fail_update BEFORE UPDATE ON prefs WHEN NEW.key = 'PlayerCoins_Hash' "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END;";
    ASSERT_EQ(sqlite3_exec(db, failHashWrites, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  {
    auto opened = SqlitePreferences::Open(path);
    ASSERT_EQ(opened.status, SqlitePreferences::Status::kOpened) << opened.reason;
    SaveCoins(*opened.store, kEarned + 1);
    EXPECT_EQ(opened.store->GetInt(PrefKeys::kPlayerCoins), kEarned + 1);
    EXPECT_TRUE(CoinsVerified(*opened.store)) << "the session goes on with the new total";
  }
  Reopened next = Reopen(path);
  EXPECT_EQ(next.total, kEarned);
  EXPECT_TRUE(next.verified);
}

// The process dies at a commit of the save: before the first, the second, the third. Whichever point
// it dies at, the file holds either the old pair or the new one, both sealed.
sqlite3* g_armedDb = nullptr;
int g_killAtCommit = 0;
int g_commits = 0;

int KillAtCommit(void*) {
  if (++g_commits == g_killAtCommit) _exit(0);
  return 0;
}

int RememberConnection(sqlite3* db, const char**, const sqlite3_api_routines*) {
  g_armedDb = db;
  return SQLITE_OK;
}

TEST(CoinSaveTest, AKillDuringTheSaveNeverLeavesAMismatchedSeal) {
  for (int killAt : {1, 2, 3}) {
    SCOPED_TRACE("killed at commit " + std::to_string(killAt));
    test::TempFolder folder;
    const std::string path = MakeStoreWithCoins(folder, kEarned);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      sqlite3_auto_extension(reinterpret_cast<void (*)()>(&RememberConnection));
      auto opened = SqlitePreferences::Open(path);
      if (!opened.store || !g_armedDb) _exit(2);
      g_killAtCommit = killAt;
      sqlite3_commit_hook(g_armedDb, &KillAtCommit, nullptr);
      SaveCoins(*opened.store, kEarned + 1);
      _exit(1);  // the save finished without reaching that commit
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 2) << "the child could not open the store";
    Reopened next = Reopen(path);
    EXPECT_TRUE(next.verified) << "total " << next.total << " with a seal of another total";
    EXPECT_TRUE(next.total == kEarned || next.total == kEarned + 1) << next.total;
    if (killAt == 1) {
      EXPECT_EQ(next.total, kEarned) << "nothing of the save was committed";
    }
  }
}

}  // namespace
}  // namespace sledrun
