// Start-up: the first and later start-up paths, the integrity check of the coin total, the waking
// order of Globals and Init, and the master volume.
#include "run/init.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <climits>

#include "app/host.h"
#include "app/open_preferences.h"
#include "core/globals.h"
#include "core/integrity.h"
#include "core/pref_keys.h"
#include "core/state.h"
#include "core/sys_prefs.h"
#include "platform/engine/scene.h"
#include "platform/headless/memory_preferences.h"
#include "platform/headless/silent_audio.h"
#include "platform/input.h"
#include "platform/sqlite/temp_folder.h"

namespace sledrun {
namespace {

using namespace PrefKeys;

// One start-up of the game against the given store, through the game's host; no frame runs.
struct StartUp {
  // The store is only lent and must outlive this object, which is what lets a test start the game
  // several times over the same store. StartGame() runs in the body, once all members are built.
  explicit StartUp(Preferences& prefs) : host(Game(prefs, audio)), scene(host.scene()) { host.StartGame(); }
  // Static because it runs while the members are still being initialised, and so that a test can
  // add a backend of its own before making the host.
  static Backends Game(Preferences& prefs, SilentAudio& audio) {
    Backends b;
    b.prefs = Backend<Preferences>::Lent(&prefs);
    b.audio = Backend<Audio>::Lent(&audio);
    return b;
  }
  Globals& g() { return Globals::Of(scene); }
  // The order of these members matters: audio is built before the host that borrows it and
  // destroyed after it, and scene refers into the host.
  SilentAudio audio;
  Host host;
  Scene& scene;
};

TEST(InitFirstStartUp, WritesTheInitialKeysAndNoCoinHash) {
  MemoryPreferences prefs;
  StartUp s(prefs);
  EXPECT_EQ(prefs.GetInt(kSystemCounter), 1);
  EXPECT_EQ(prefs.GetInt(kSettingsSound), 1);
  // The default of -1 tells a stored 0 from a missing key, which would otherwise read alike.
  EXPECT_EQ(prefs.GetInt(kPlayerCoins, -1), 0);
  EXPECT_EQ(prefs.GetInt(kCurrentLevel, -1), 0);
  for (const char* key : {kTooltipJumpIsShowed, kTooltipBackflipIsShowed, kTooltipPlaneIsShowed}) {
    EXPECT_TRUE(prefs.HasKey(key)) << key;
    EXPECT_EQ(prefs.GetInt(key, -1), 0) << key;
  }
  EXPECT_FALSE(prefs.HasKey(kPlayerCoinsHash));
  EXPECT_TRUE(RiderUnlocked(prefs, 0));
  EXPECT_FALSE(RiderUnlocked(prefs, 1));
  EXPECT_EQ(s.g().systemCounter, 1);
  EXPECT_EQ(s.g().settingsSound, 1);
  EXPECT_EQ(s.g().gameState, State::menu);
  EXPECT_FLOAT_EQ(s.audio.MasterVolume(), 1.0f);
  EXPECT_EQ(s.scene.time().targetFrameRate, 120);
  EXPECT_EQ(s.scene.time().sleepTimeout, kNeverSleep);
}

TEST(InitLaterStartUp, CountsStartUpsAndKeepsAZeroTotalWithoutAHash) {
  MemoryPreferences prefs;
  { StartUp first(prefs); }
  // The first start-up ended with its block, so its host is gone before this one opens the same
  // store.
  StartUp second(prefs);
  EXPECT_EQ(prefs.GetInt(kSystemCounter), 2);
  EXPECT_EQ(second.g().systemCounter, 2);
  EXPECT_EQ(second.g().playerCoins, 0);
  EXPECT_EQ(prefs.GetInt(kPlayerCoins, -1), 0);
  EXPECT_FALSE(prefs.HasKey(kPlayerCoinsHash)) << "the start-up never writes the coin hash";
}

TEST(InitLaterStartUp, TheStartUpCountStopsAtTheLargestInt) {
  // From INT_MAX - 1 the count still goes up by one; from INT_MAX it has to stay, since adding one
  // would overflow a signed int.
  for (int stored : {INT_MAX - 1, INT_MAX}) {
    MemoryPreferences prefs;
    { StartUp first(prefs); }
    prefs.SetInt(kSystemCounter, stored);
    StartUp s(prefs);
    EXPECT_EQ(s.g().systemCounter, INT_MAX) << stored;
    EXPECT_EQ(prefs.GetInt(kSystemCounter), INT_MAX) << stored;
  }
}

// One row of the coin check: stored is the total found in the store, sealMatches says whether the
// seal was made for that same total, and expected is what the game must then hold and write back.
struct CoinCase {
  const char* what;
  int stored;
  bool sealMatches;
  int expected;
};

class InitCoinCheck : public ::testing::TestWithParam<CoinCase> {};

TEST_P(InitCoinCheck, AnEditedTotalReadsAsZero) {
  const CoinCase& c = GetParam();
  MemoryPreferences prefs;
  { StartUp first(prefs); }
  // SaveCoins stores a total together with its seal. In the "edited" case it seals 1, the next
  // line replaces the total with 5000, and the start-up finds a seal that does not fit and falls
  // back to 0.
  SaveCoins(prefs, c.sealMatches ? c.stored : 1);
  prefs.SetInt(kPlayerCoins, c.stored);  // as a player editing the file would
  const std::string sealBefore = prefs.GetString(kPlayerCoinsHash);
  StartUp s(prefs);
  EXPECT_EQ(s.g().playerCoins, c.expected);
  // The store is corrected as well, not just the total in memory.
  EXPECT_EQ(prefs.GetInt(kPlayerCoins), c.expected);
  EXPECT_EQ(prefs.GetString(kPlayerCoinsHash), sealBefore) << "the check leaves the seal alone";
}

INSTANTIATE_TEST_SUITE_P(Cases, InitCoinCheck,
                         ::testing::Values(CoinCase{"sealed", 1234, true, 1234},
                                           CoinCase{"edited", 5000, false, 0},
                                           CoinCase{"zero_sealed", 0, true, 0}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(InitLaterStartUp, LoadsLevelSoundAndTooltipFlagsAfterGlobalsReset) {
  MemoryPreferences prefs;
  { StartUp first(prefs); }
  prefs.SetInt(kCurrentLevel, 3);
  prefs.SetInt(kSettingsSound, 0);
  prefs.SetInt(kTooltipJumpIsShowed, 1);
  // 5 must read as shown and the -1 below as not shown, so the flag is more than a test for
  // nonzero.
  prefs.SetInt(kTooltipBackflipIsShowed, 5);
  prefs.SetInt(kTooltipPlaneIsShowed, -1);
  StartUp s(prefs);
  // Globals wakes first and writes 0; Init must overwrite it with the stored level.
  EXPECT_EQ(s.g().currentLevelNum, 3);
  EXPECT_EQ(s.g().settingsSound, 0);
  EXPECT_FLOAT_EQ(s.audio.MasterVolume(), 0.0f);
  EXPECT_TRUE(s.g().tooltipJumpIsShowed);
  EXPECT_TRUE(s.g().tooltipBackflipIsShowed);
  EXPECT_FALSE(s.g().tooltipPlaneIsShowed);
}

TEST(InitLaterStartUp, AStoredLevelOutOfRangeReadsAsTheNearestPlayableOne) {
  const struct {
    int stored, loaded;
  } cases[] = {{-7, 0}, {INT_MIN, 0}, {3, 3}, {Globals::kMaxLevelNum, Globals::kMaxLevelNum},
               {Globals::kMaxLevelNum + 1, Globals::kMaxLevelNum}, {INT_MAX, Globals::kMaxLevelNum}};
  for (const auto& c : cases) {
    MemoryPreferences prefs;
    { StartUp first(prefs); }
    prefs.SetInt(kCurrentLevel, c.stored);
    StartUp s(prefs);
    EXPECT_EQ(s.g().currentLevelNum, c.loaded) << "stored " << c.stored;
  }
}

TEST(InitLaterStartUp, AValueOfTheWrongTypeReadsAsItsDefault) {
  MemoryPreferences prefs;
  { StartUp first(prefs); }
  // Text under a key that is read as a number: it is not parsed into 12, so level 0 is loaded.
  prefs.SetString(kCurrentLevel, "12");
  StartUp s(prefs);
  EXPECT_EQ(s.g().currentLevelNum, 0);
}

// A start-up count the file holds but cannot read is no first start-up: the progress beside it stays.
TEST(InitLaterStartUp, ADamagedStartUpCountInTheFileOverwritesNothingElse) {
  test::TempFolder folder;
  {
    // The inner block closes the preferences before the file is opened directly through SQLite
    // below.
    auto prefs = OpenPreferences(folder.Str());
    { StartUp first(*prefs); }
    // Both values differ from the zeros a first start-up writes, so taking that path by mistake
    // would show in the checks.
    Sys::SaveInt(*prefs, kCurrentLevel, 7);
    Sys::SaveInt(*prefs, kTooltipJumpIsShowed, 1);
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((folder.Path() / "prefs.sqlite3").c_str(), &db), SQLITE_OK);
  // Damages the count alone, leaving the other rows readable.
  ASSERT_EQ(sqlite3_exec(db, "UPDATE prefs SET value = 'x1' WHERE key = 'SystemCounter'", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  auto prefs = OpenPreferences(folder.Str());
  StartUp s(*prefs);
  EXPECT_EQ(s.g().currentLevelNum, 7);
  EXPECT_TRUE(s.g().tooltipJumpIsShowed);
  EXPECT_EQ(prefs->GetInt(kCurrentLevel), 7);
  EXPECT_EQ(prefs->GetInt(kTooltipJumpIsShowed), 1);
  // 1 and not 2: the unreadable count is taken as none, though the start-up is still treated as a
  // later one.
  EXPECT_EQ(prefs->GetInt(kSystemCounter), 1) << "the damaged count starts over";
}

// Presses, keys and the back key that came while the game was starting are not the player's first move.
TEST(InitStartUp, InputFromBeforeTheStartIsForgotten) {
  MemoryPreferences prefs;
  SilentAudio audio;
  Backends b = StartUp::Game(prefs, audio);
  auto input = std::make_unique<QueuedInput>();
  // Taken before the pointer is moved away; the object itself stays where it is, owned through the
  // host from then on.
  QueuedInput& in = *input;
  b.input = std::move(input);
  Host host(std::move(b));
  in.PointerDown(QueuedInput::Source::Mouse, {100, 100});
  in.Back();
  in.Key("space");
  host.StartGame();
  // Input is taken up frame by frame, so a frame has to begin before the checks can tell forgotten
  // input from input still waiting.
  in.NewFrame(0);
  EXPECT_FALSE(in.PointerPressed());
  EXPECT_FALSE(in.PointerHeld());
  EXPECT_FALSE(in.BackPressed());
  EXPECT_FALSE(in.KeyPressed("space"));
  // What comes after the start counts.
  in.PointerDown(QueuedInput::Source::Mouse, {100, 100});
  // The same press as the one before StartGame(), so the outcome differs only because of when it
  // came.
  in.NewFrame(0.01);
  EXPECT_TRUE(in.PointerPressed());
}

}  // namespace
}  // namespace sledrun
