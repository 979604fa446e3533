// The game killed at every write SQLite makes while it saves something that spans keys: the first
// start-up, a coin, a finish, a purchase. Whatever write the kill lands on, the next start-ups read a
// sound file that holds all of the old progress or all of the new, never a mixture.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <string>

#include "app/game_on_store.h"
#include "content/backlog.h"
#include "core/globals.h"
#include "core/integrity.h"
#include "core/pref_keys.h"
#include "platform/log.h"
#include "platform/sqlite/kill_vfs.h"
#include "platform/sqlite/temp_folder.h"
#include "run/game_controller.h"
#include "ui/menu.h"

namespace sledrun {
namespace {

using namespace PrefKeys;
using test::TempFolder;

constexpr int kCoinsBefore = 2500;
constexpr int kLevelBefore = 3;
constexpr int kPrice = Menu::kRiderPrice;
constexpr char kCoinsArrayBefore[] = "1101";

using Game = test::GameOnStore;

// A player some way in: a first start-up, then the state every other trial starts from.
void MakePlayer(const std::string& folder) {
  Game game(folder);
  Preferences& p = *game.prefs;
  PrefTransaction progress(p);
  SaveCoins(p, kCoinsBefore);
  p.SetInt(kCurrentLevel, kLevelBefore);
  p.SetString(kCoinsArray, kCoinsArrayBefore);
}

struct Scenario {
  const char* name;
  bool freshStore;                                    // the trial starts with no file at all
  std::function<void(const std::string&)> prepare;    // in the parent: the store before the kill
  std::function<void(Game&)> act;                     // in the child, counted write by write
  // What the next start-ups must see; returns what is wrong, empty when nothing is.
  std::function<std::string(Preferences&)> check;
  // True once the save under test is complete, as a run that is not killed leaves it.
  std::function<bool(Preferences&)> saved;
};

std::string CheckFirstStartUp(Preferences& p) {
  if (p.GetInt(kSettingsSound, -1) != 1) return "the sound setting is missing";
  if (!RiderUnlocked(p, 0)) return "rider 0 is locked";
  if (!p.HasKey(kTooltipPlaneIsShowed)) return "a tooltip flag is missing";
  if (p.GetInt(kCurrentLevel, -1) != 0) return "the level is missing";
  return "";
}

std::string CheckCoins(Preferences& p, int low, int high) {
  const int total = p.GetInt(kPlayerCoins, -1);
  if (!CoinsVerified(p)) return "the coin seal does not match the total " + std::to_string(total);
  if (total < low || total > high) return "the coin total is " + std::to_string(total);
  return "";
}

const Scenario kScenarios[] = {
    {"first start-up", true, [](const std::string&) {}, [](Game&) {}, CheckFirstStartUp,
     [](Preferences& p) { return p.HasKey(kSystemCounter); }},
    {"coin pick-up", false, MakePlayer,
     [](Game& game) {
       // What the coin's trigger does with the total.
       game.g().playerCoins += 1;
       SaveCoins(*game.prefs, game.g().playerCoins);
     },
     [](Preferences& p) { return CheckCoins(p, kCoinsBefore, kCoinsBefore + 1); },
     [](Preferences& p) { return p.GetInt(kPlayerCoins) == kCoinsBefore + 1; }},
    {"finish", false, MakePlayer, [](Game& game) { game.g().gameController->Finish(); },
     [](Preferences& p) -> std::string {
       const int level = p.GetInt(kCurrentLevel, -1);
       if (level == kLevelBefore + 1) {
         // The start-up after it placed the new level's coins, all present.
         return p.GetString(kCoinsArray).find('0') != std::string::npos
                    ? "the finished level's coin list is still there"
                    : "";
       }
       if (level != kLevelBefore) return "the level is " + std::to_string(level);
       if (p.GetString(kCoinsArray) != kCoinsArrayBefore) return "the coin list without the finish is gone";
       return CheckCoins(p, kCoinsBefore, kCoinsBefore);
     },
     [](Preferences& p) { return p.GetInt(kCurrentLevel) == kLevelBefore + 1; }},
    {"purchase", false, MakePlayer,
     [](Game& game) {
       // The player steps to rider 1 and buys it.
       Menu& menu = *game.g().menu;
       menu.SetNextCharacter();
       menu.BuyCurrentPlayerForCoins();
     },
     [](Preferences& p) -> std::string {
       const int total = p.GetInt(kPlayerCoins, -1);
       if (!CoinsVerified(p)) return "the coin seal does not match the total";
       if (total == kCoinsBefore && !p.HasKey(CharacterLockedKey(1))) return "";
       if (total == kCoinsBefore - kPrice && RiderUnlocked(p, 1)) return "";
       return "paid " + std::to_string(kCoinsBefore - total) + " with rider 1 " +
              (RiderUnlocked(p, 1) ? "unlocked" : "locked");
     },
     [](Preferences& p) { return RiderUnlocked(p, 1) && p.GetInt(kPlayerCoins) == kCoinsBefore - kPrice; }},
};

// Runs the scenario's act in a child that dies before its killAt-th write (0: never). Returns the
// number of writes the child made when it was not killed, -1 when it was.
int RunChild(const Scenario& s, const std::string& folder, int killAt) {
  FinishWorkInHand();
  std::fflush(nullptr);
  pid_t child = fork();
  if (child == 0) {
    SetLogSink([](std::string_view) {});
    test::InstallKillVfs();
    test::ArmKillVfs(killAt);
    {
      Game game(folder);
      s.act(game);
    }
    _exit(test::KillVfsWrites() > 250 ? 250 : test::KillVfsWrites());
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
}

// The next two start-ups, as the player would have them; what is wrong with the store, if anything.
std::string AfterTheKill(const Scenario& s, const std::string& folder) {
  std::vector<std::string> log;
  SetLogSink([&log](std::string_view line) { log.emplace_back(line); });
  std::string wrong;
  for (int startUp = 0; startUp < 2 && wrong.empty(); ++startUp) {
    Game game(folder);
    wrong = s.check(*game.prefs);
  }
  SetLogSink({});
  if (wrong.empty() && !log.empty()) wrong = "the start-up complained: " + log.front();
  return wrong;
}

// Writes the scenario makes from its start-up to its end, counted in a child that is not killed;
// 0 when the save did not happen at all.
int WritesOf(const Scenario& s) {
  TempFolder folder;
  s.prepare(folder.Str());
  const int writes = RunChild(s, folder.Str(), 0);
  auto prefs = OpenPreferences(folder.Str());
  return s.saved(*prefs) ? writes : 0;
}

class KillTrials : public ::testing::Test {
 protected:
  // Everything the game builds once per process (sounds, fonts) is built here, before the forks.
  static void SetUpTestSuite() {
    TempFolder warm;
    Game game(warm.Str());
  }
};

TEST_F(KillTrials, EveryWriteOfEverySaveLeavesAllOfTheOldProgressOrAllOfTheNew) {
  for (const Scenario& s : kScenarios) {
    const int writes = WritesOf(s);
    ASSERT_GT(writes, 0) << s.name;
    ASSERT_LT(writes, 250) << s.name;
    for (int killAt = 1; killAt <= writes; ++killAt) {
      SCOPED_TRACE(std::string(s.name) + ", killed before write " + std::to_string(killAt) + " of " +
                   std::to_string(writes));
      TempFolder folder;
      s.prepare(folder.Str());
      ASSERT_EQ(RunChild(s, folder.Str(), killAt), -1) << "the child was not killed";
      EXPECT_EQ(AfterTheKill(s, folder.Str()), "");
    }
  }
}

// Not part of the suite's run: SLEDRUN_KILL_TRIALS=N spreads N trials at random over the writes of
// every scenario and prints where they landed.
TEST_F(KillTrials, RandomTrialsWhenAsked) {
  const char* asked = std::getenv("SLEDRUN_KILL_TRIALS");
  if (!asked) GTEST_SKIP() << "set SLEDRUN_KILL_TRIALS to run them";
  const int trials = std::atoi(asked);
  std::mt19937 random(std::random_device{}());
  std::map<std::string, int> writes;
  for (const Scenario& s : kScenarios) writes[s.name] = WritesOf(s);
  struct Tally {
    int trials = 0, faults = 0;
    std::map<int, int> at;
  };
  std::map<std::string, Tally> table;
  for (int t = 0; t < trials; ++t) {
    const Scenario& s = kScenarios[random() % std::size(kScenarios)];
    const int killAt = 1 + static_cast<int>(random() % writes[s.name]);
    TempFolder folder;
    s.prepare(folder.Str());
    ASSERT_EQ(RunChild(s, folder.Str(), killAt), -1);
    const std::string wrong = AfterTheKill(s, folder.Str());
    EXPECT_EQ(wrong, "") << s.name << " killed before write " << killAt;
    Tally& tally = table[s.name];
    ++tally.trials;
    ++tally.at[killAt];
    if (!wrong.empty()) ++tally.faults;
  }
  std::printf("%-16s %6s %6s %7s  kills before write n (n:count)\n", "save", "writes", "trials", "faults");
  for (const auto& [name, tally] : table) {
    std::printf("%-16s %6d %6d %7d ", name.c_str(), writes[name], tally.trials, tally.faults);
    for (const auto& [at, count] : tally.at) std::printf(" %d:%d", at, count);
    std::printf("\n");
  }
}

}  // namespace
}  // namespace sledrun
