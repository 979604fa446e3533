// A purchase reaches the saved-progress file whole or not at all: coins spent on a rider that stays
// locked, or a rider unlocked with the coins still there, must never survive a failed write.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "core/integrity.h"
#include "core/pref_keys.h"
#include "platform/sqlite/sqlite_preferences.h"
#include "platform/sqlite/temp_folder.h"

namespace sledrun {
namespace {

// Runs rider purchases against a real SQLite file. The first test saves 2500 coins, plants
// triggers through a second connection, buys rider 3 and reopens the file to see what was kept.
// The scopes matter: each store is closed before the next step opens the file. The second test
// checks how unlocked, missing and damaged locks are listed.
TEST(RiderPurchaseSave, AFailedWriteOfAnyOfItsKeysTakesTheWholePurchaseBack) {
  // One key belongs to the coin half and the other to the rider half, so the rollback must cover
  // both.
  for (const char* failing : {"PlayerCoins_Hash", "CharacterLocked_3_Hash"}) {
    SCOPED_TRACE(failing);
    test::TempFolder folder;
    const std::string path = (folder.Path() / "prefs.db").string();
    {
      auto opened = SqlitePreferences::Open(path);
      ASSERT_EQ(opened.status, SqlitePreferences::Status::kOpened) << opened.reason;
      SaveCoins(*opened.store, 2500);
    }
    {
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
      // RAISE(ABORT) undoes only the failing statement and leaves a surrounding transaction open,
      // so writes already made are taken back only if the store rolls back.
      const std::string when = std::string(" ON prefs WHEN NEW.key = '") + failing + "' BEGIN SELECT RAISE(ABORT, 'disk full'); END;";
      const std::string trigger = "CREATE TRIGGER fail_insert BEFORE INSERT" + when + "CREATE TRIGGER fail_update BEFORE UPDATE" + when;
      ASSERT_EQ(sqlite3_exec(db, trigger.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
      sqlite3_close(db);
    }
    {
      auto opened = SqlitePreferences::Open(path);
      ASSERT_EQ(opened.status, SqlitePreferences::Status::kOpened) << opened.reason;
      // The last argument is the total left after the purchase, not the price.
      SaveRiderPurchase(*opened.store, 3, 500);
      EXPECT_TRUE(RiderUnlocked(*opened.store, 3)) << "the session goes on with its purchase";
      EXPECT_EQ(opened.store->GetInt(PrefKeys::kPlayerCoins), 500);
    }
    auto next = SqlitePreferences::Open(path);
    ASSERT_TRUE(next.store);
    EXPECT_EQ(next.store->GetInt(PrefKeys::kPlayerCoins), 2500);
    EXPECT_TRUE(CoinsVerified(*next.store));
    // The key itself must be absent; RiderUnlocked would also be false for a lock value left
    // without its seal.
    EXPECT_FALSE(next.store->HasKey(PrefKeys::CharacterLockedKey(3)));
  }
}

TEST(RiderPurchaseSave, LockedRidersListsEveryRiderWhoseLockIsMissingOrBroken) {
  test::TempFolder folder;
  auto opened = SqlitePreferences::Open((folder.Path() / "prefs.db").string());
  ASSERT_TRUE(opened.store);
  Preferences& prefs = *opened.store;
  UnlockRider(prefs, 0);
  SaveRiderPurchase(prefs, 2, 0);
  SaveRiderPurchase(prefs, 4, 0);
  prefs.SetString(PrefKeys::CharacterLockedHashKey(4), "tampered");
  // The 6 is a count, so riders 0 to 5 are looked at: 1, 3 and 5 were never written, and 4 has a
  // broken seal.
  EXPECT_EQ(LockedRiders(prefs, 6), (std::vector<int>{1, 3, 4, 5}));
  EXPECT_TRUE(LockedRiders(prefs, 1).empty());
}

}  // namespace
}  // namespace sledrun
