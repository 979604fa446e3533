// The saved-progress file in every state a player's machine can leave it in. For each, the game
// starts, says at most one line, keeps the original file (in place or set aside), shows whatever of
// the progress could be read, and saves again once the condition is gone.
#include <gtest/gtest.h>
#include <grp.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/game_on_store.h"
#include "content/backlog.h"
#include "core/integrity.h"
#include "core/pref_keys.h"
#include "platform/log.h"
#include "platform/sqlite/temp_folder.h"

namespace sledrun {
namespace {

namespace fs = std::filesystem;
using namespace PrefKeys;
using test::GameOnStore;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

constexpr int kCoins = 2500;
constexpr int kLevel = 3;

fs::path StoreIn(const fs::path& folder) { return folder / "prefs.sqlite3"; }

void Exec(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  char* error = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    ADD_FAILURE() << sql << ": " << error;
    sqlite3_free(error);
  }
  sqlite3_close(db);
}

std::string RandomBytes(size_t count, unsigned seed) {
  std::mt19937 generator(seed);
  std::string bytes(count, '\0');
  for (char& c : bytes) c = static_cast<char>(generator() & 0xff);
  return bytes;
}

// A player some way in: coins, a finished level, a rider bought, closed as the game closes it.
void SaveProgress(const fs::path& folder) {
  GameOnStore game(folder.string());
  Preferences& p = *game.prefs;
  PrefTransaction progress(p);
  SaveCoins(p, kCoins);
  p.SetInt(kCurrentLevel, kLevel);
  UnlockRider(p, 1);
}


// What a game killed right after a coin leaves: its last commit only in the journal.
void KilledAfterACoin(const fs::path& folder) {
  // A fork after a game's build waits for the workers it started: no child may inherit a lock one held.
  FinishWorkInHand();
  std::fflush(nullptr);
  pid_t child = fork();
  if (child == 0) {
    SetLogSink([](std::string_view) {});
    auto prefs = OpenPreferences(folder.string());
    SaveCoins(*prefs, kCoins + 1);
    raise(SIGKILL);
  }
  int status = 0;
  waitpid(child, &status, 0);
}

// Root ignores file modes: the cases about them play as an ordinary user.
void BecomeOrdinaryUser(const fs::path& folder) {
  if (geteuid() != 0) return;
  constexpr uid_t kNobody = 65534;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) lchown(entry.path().c_str(), kNobody, kNobody);
  if (lchown(folder.c_str(), kNobody, kNobody) != 0 || setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 ||
      setuid(kNobody) != 0) {
    std::fprintf(stderr, "could not become an ordinary user\n");
    _exit(2);
  }
}

// Another program holding the file with SQLite's exclusive locking mode, until released.
sqlite3* g_holder = nullptr;

enum class Kept { kInPlace, kAside };
constexpr int kNothingReadable = -1;

struct DamagedStore {
  const char* name;
  // In the parent, on a folder holding SaveProgress's store.
  std::function<void(const fs::path&)> damage;
  int coins;  // the total the game shows, with the level and the rider bought; or kNothingReadable
  Kept kept;
  // In the child, before the first start-up, and what takes the condition away after it.
  std::function<void(const fs::path&)> during = [](const fs::path&) {};
  std::function<void(const fs::path&)> heal = [](const fs::path&) {};
};

void Truncate(const fs::path& file, std::uintmax_t size) { fs::resize_file(file, size); }

const DamagedStore kDamagedStores[] = {
    {"random bytes", [](const fs::path& d) { WriteBytes(StoreIn(d), RandomBytes(8192, 1)); }, kNothingReadable,
     Kept::kAside},
    {"a damaged header",
     [](const fs::path& d) {
       std::string bytes = ReadBytes(StoreIn(d));
       bytes.replace(16, 84, RandomBytes(84, 2));
       WriteBytes(StoreIn(d), bytes);
     },
     kNothingReadable, Kept::kAside},
    {"cut to half", [](const fs::path& d) { Truncate(StoreIn(d), fs::file_size(StoreIn(d)) / 2); },
     kNothingReadable, Kept::kAside},
    {"one byte short", [](const fs::path& d) { Truncate(StoreIn(d), fs::file_size(StoreIn(d)) - 1); },
     kCoins, Kept::kAside},
    {"cut to its header", [](const fs::path& d) { Truncate(StoreIn(d), 100); }, kNothingReadable, Kept::kAside},
    {"garbage over the key index",
     [](const fs::path& d) {
       std::string bytes = ReadBytes(StoreIn(d));
       bytes.replace(bytes.size() - 4096, 4096, RandomBytes(4096, 3));
       WriteBytes(StoreIn(d), bytes);
     },
     kNothingReadable, Kept::kAside},
    {"another layout of our table",
     [](const fs::path& d) {
       fs::remove(StoreIn(d));
       Exec(StoreIn(d), "CREATE TABLE prefs(a INTEGER, b TEXT); INSERT INTO prefs VALUES(1, 'x')");
     },
     kNothingReadable, Kept::kAside},
    {"our column names with other types",
     [](const fs::path& d) {
       fs::remove(StoreIn(d));
       Exec(StoreIn(d), "CREATE TABLE prefs(key INTEGER PRIMARY KEY, type BLOB, value REAL)");
     },
     kNothingReadable, Kept::kAside},
    {"our columns without a primary key",
     [](const fs::path& d) {
       fs::remove(StoreIn(d));
       Exec(StoreIn(d), "CREATE TABLE prefs(key TEXT, type TEXT, value); INSERT INTO prefs VALUES('k', 'int', 3)");
     },
     kNothingReadable, Kept::kAside},
    {"another program's database",
     [](const fs::path& d) {
       fs::remove(StoreIn(d));
       Exec(StoreIn(d), "CREATE TABLE scores(x); INSERT INTO scores VALUES(99)");
     },
     kNothingReadable, Kept::kAside},
    {"values of the wrong type",
     [](const fs::path& d) {
       Exec(StoreIn(d), "UPDATE prefs SET value = 'lots' WHERE key = 'SettingsSound';"
                        "UPDATE prefs SET type = 'blob' WHERE key = 'TooltipJumpIsShowed'");
     },
     kCoins, Kept::kInPlace},
    {"a journal from a killed run", KilledAfterACoin, kCoins + 1, Kept::kInPlace},
    {"a journal left by another file",
     [](const fs::path& d) {
       // A first start-up killed in the folder, then the player's save copied over its file.
       const std::string save = ReadBytes(StoreIn(d));
       fs::remove(StoreIn(d));
       KilledAfterACoin(d);
       // The kill was a while before the copy (the clock of a file moves in steps of milliseconds).
       const fs::path journal = StoreIn(d).string() + "-wal";
       fs::last_write_time(journal, fs::last_write_time(journal) - std::chrono::seconds(10));
       WriteBytes(StoreIn(d), save);
     },
     kCoins, Kept::kInPlace},
    {"a read-only file", [](const fs::path&) {}, kCoins, Kept::kInPlace,
     [](const fs::path& d) {
       BecomeOrdinaryUser(d);
       fs::permissions(StoreIn(d), fs::perms::owner_read);
     },
     [](const fs::path& d) { fs::permissions(StoreIn(d), fs::perms::owner_read | fs::perms::owner_write); }},
    {"a read-only file after a kill", KilledAfterACoin, kCoins + 1, Kept::kInPlace,
     [](const fs::path& d) {
       BecomeOrdinaryUser(d);
       fs::permissions(StoreIn(d), fs::perms::owner_read);
     },
     [](const fs::path& d) { fs::permissions(StoreIn(d), fs::perms::owner_read | fs::perms::owner_write); }},
    {"a read-only folder", [](const fs::path&) {}, kCoins, Kept::kInPlace,
     [](const fs::path& d) {
       BecomeOrdinaryUser(d);
       fs::permissions(d, fs::perms::owner_read | fs::perms::owner_exec);
     },
     [](const fs::path& d) { fs::permissions(d, fs::perms::owner_all); }},
    {"another program's exclusive lock", [](const fs::path&) {}, kCoins, Kept::kInPlace,
     [](const fs::path& d) {
       sqlite3_open(StoreIn(d).c_str(), &g_holder);
       sqlite3_exec(g_holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
     },
     [](const fs::path&) {
       sqlite3_close_v2(g_holder);
       g_holder = nullptr;
     }},
    {"a full disk", [](const fs::path&) {}, kCoins, Kept::kInPlace,
     [](const fs::path&) {
       // No file may grow: the journal and its index cannot be made.
       signal(SIGXFSZ, SIG_IGN);
       rlimit none{0, RLIM_INFINITY};
       setrlimit(RLIMIT_FSIZE, &none);
     },
     [](const fs::path&) {
       rlimit any{RLIM_INFINITY, RLIM_INFINITY};
       setrlimit(RLIMIT_FSIZE, &any);
     }},
};

// The files set aside as prefs.sqlite3.bad-<time>, without their journals.
std::vector<fs::path> SetAside(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("prefs.sqlite3.bad-") && !name.ends_with("-wal") && !name.ends_with("-shm")) {
      found.push_back(entry.path());
    }
  }
  return found;
}

// Collects the child's failures; the child's exit code is their number.
struct Expect {
  int failures = 0;
  void operator()(bool ok, const std::string& what) {
    if (!ok) {
      std::fprintf(stderr, "failed: %s\n", what.c_str());
      ++failures;
    }
  }
};

class DamagedStoreTest : public ::testing::TestWithParam<DamagedStore> {
 protected:
  // Builds the sounds and fonts every game in this process shares before the child is forked.
  static void SetUpTestSuite() {
    TempFolder warm;
    GameOnStore game(warm.Str());
  }
};

TEST_P(DamagedStoreTest, TheGameStartsShowsWhatWasReadableKeepsTheFileAndSavesAgainOnceItCan) {
  const DamagedStore& c = GetParam();
  TempFolder folder;
  SaveProgress(folder.Path());
  c.damage(folder.Path());
  const std::string original = ReadBytes(StoreIn(folder.Path()));
  FinishWorkInHand();  // the death test forks too
  EXPECT_EXIT(
      {
        Expect expect;
        std::vector<std::string> log;
        SetLogSink([&log](std::string_view line) { log.emplace_back(line); });
        c.during(folder.Path());
        {
          GameOnStore game(folder.Str());
          Globals& g = game.g();
          if (c.coins != kNothingReadable) {
            expect(g.playerCoins == c.coins, "the coins show: " + std::to_string(g.playerCoins));
            expect(g.currentLevelNum == kLevel, "the level shows: " + std::to_string(g.currentLevelNum));
            expect(RiderUnlocked(*game.prefs, 1), "the rider bought stays unlocked");
          }
          expect(log.size() <= 1, "at most one line, got " + std::to_string(log.size()));
          const std::vector<fs::path> aside = SetAside(folder.Path());
          if (c.kept == Kept::kAside) {
            expect(aside.size() == 1 && ReadBytes(aside[0]) == original, "the original is kept aside");
          } else {
            expect(aside.empty() && ReadBytes(StoreIn(folder.Path())) == original, "the original is kept in place");
          }
          SaveCoins(*game.prefs, 7000);
        }
        c.heal(folder.Path());
        { GameOnStore healed(folder.Str()); SaveCoins(*healed.prefs, 7001); }
        {
          GameOnStore next(folder.Str());
          expect(next.g().playerCoins == 7001, "saved again once the condition was gone: " +
                                                   std::to_string(next.g().playerCoins));
        }
        for (const char* companion : {"-wal", "-shm"}) {
          const fs::path file = StoreIn(folder.Path()).string() + companion;
          struct stat info{};
          expect(stat(file.c_str(), &info) != 0 || (info.st_mode & 0200) != 0, std::string("a writable ") + companion);
        }
        _exit(expect.failures);
      },
      ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedStoreTest, ::testing::ValuesIn(kDamagedStores), [](const auto& info) {
  std::string name;
  for (char c : std::string(info.param.name)) {
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  }
  return name;
});

}  // namespace
}  // namespace sledrun
