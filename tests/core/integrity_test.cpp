// The seals on the coin total and the riders' unlock state: what a fresh install writes, and which
// edits make a value read as invalid.
#include "core/integrity.h"

#include <gtest/gtest.h>

#include "core/pref_keys.h"
#include "platform/headless/memory_preferences.h"

namespace sledrun {
namespace {

// Tests the seals from the bottom up on an in-memory store: first the salts and literal digests,
// then the save and check functions that use them. The later tests work out some expected seals
// with IntegrityHash, so they lean on the literal digests being right. Damage is done through the
// store's plain setters, which change one key and leave its partner as it was. GoogleTest builds a
// new fixture for each test, so no test sees keys left by another.
bool IsLowerAlnum(std::string_view s) {
  for (char c : s) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

TEST(IntegrityTest, SaltsHaveTheirFixedShape) {
  // IsLowerAlnum returns true for an empty string, so the lengths have to be checked as well.
  EXPECT_EQ(kCoinSalt.size(), 26u);
  EXPECT_EQ(kRiderSalt.size(), 23u);
  EXPECT_TRUE(IsLowerAlnum(kCoinSalt));
  EXPECT_TRUE(IsLowerAlnum(kRiderSalt));
}

// Literal digests: a changed salt or text form would silently reset every player's coins.
TEST(IntegrityTest, SealsAreTheDigestOfSaltThenDecimalValue) {
  EXPECT_EQ(IntegrityHash(kCoinSalt, 1), "7e58fbc41870a920944d735c12c419dd");
  EXPECT_EQ(IntegrityHash(kCoinSalt, 5000), "7f32695e25efeceac3a0ac15ec3da414");
  EXPECT_EQ(IntegrityHash(kRiderSalt, 0), "64283d536d562aebff06dba9a6f3a6aa");
}

class CoinSealTest : public ::testing::Test {
 protected:
  MemoryPreferences prefs;
};

TEST_F(CoinSealTest, TheFirstCoinStoresTotalAndSeal) {
  SaveCoins(prefs, 1);
  EXPECT_EQ(prefs.GetInt(PrefKeys::kPlayerCoins), 1);
  EXPECT_EQ(prefs.GetString(PrefKeys::kPlayerCoinsHash), IntegrityHash(kCoinSalt, 1));
  EXPECT_TRUE(CoinsVerified(prefs));
}

// Each case saves 120 again first, which restores a matching pair, so the one edit that follows is
// the sole reason for the failure.
TEST_F(CoinSealTest, EditsFailTheCheck) {
  SaveCoins(prefs, 120);
  prefs.SetInt(PrefKeys::kPlayerCoins, 5000);
  EXPECT_FALSE(CoinsVerified(prefs)) << "edited total";

  SaveCoins(prefs, 120);
  prefs.SetString(PrefKeys::kPlayerCoinsHash, "00000000000000000000000000000000");
  EXPECT_FALSE(CoinsVerified(prefs)) << "edited seal";

  SaveCoins(prefs, 120);
  // One space goes in front of the otherwise correct digest; a comparison that trimmed its input
  // would let it pass.
  prefs.SetString(PrefKeys::kPlayerCoinsHash,
                  std::string(IntegrityHash(kCoinSalt, 120)).insert(0, 1, ' '));
  EXPECT_FALSE(CoinsVerified(prefs)) << "the comparison is exact";

  SaveCoins(prefs, 120);
  prefs.SetString(PrefKeys::kPlayerCoinsHash, IntegrityHash(kRiderSalt, 120));
  EXPECT_FALSE(CoinsVerified(prefs)) << "the rider salt does not seal coins";
}

TEST_F(CoinSealTest, AFreshInstallHasNoSealSoItsZeroTotalFails) {
  // Only the total is written here: a zero without a seal gets no exemption.
  prefs.SetInt(PrefKeys::kPlayerCoins, 0);
  EXPECT_FALSE(CoinsVerified(prefs));
}

class RiderSealTest : public ::testing::Test {
 protected:
  MemoryPreferences prefs;
};

TEST_F(RiderSealTest, UnlockingStoresZeroAndItsSeal) {
  UnlockRider(prefs, 0);
  // The default of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(prefs.GetInt("CharacterLocked_0", -1), 0);
  EXPECT_EQ(prefs.GetString("CharacterLocked_0_Hash"), "64283d536d562aebff06dba9a6f3a6aa");
  EXPECT_TRUE(RiderUnlocked(prefs, 0));
  EXPECT_FALSE(RiderUnlocked(prefs, 1)) << "only the rider unlocked";
}

TEST_F(RiderSealTest, AnythingButTheSealedZeroIsLocked) {
  // Every row starts from a correctly unlocked rider 3 in its own store, so edits do not add up.
  // Deleting the lock key leaves the seal of 0 behind, so a missing lock must not be read as a
  // sealed 0.
  const struct {
    const char* edit;
    void (*apply)(Preferences&);
  } edits[] = {
      {"key never written", [](Preferences& p) { p.DeleteKey("CharacterLocked_3"); }},
      {"lock value 1", [](Preferences& p) { p.SetInt("CharacterLocked_3", 1); }},
      {"lock value -1", [](Preferences& p) { p.SetInt("CharacterLocked_3", -1); }},
      {"seal removed", [](Preferences& p) { p.DeleteKey("CharacterLocked_3_Hash"); }},
      {"seal edited", [](Preferences& p) { p.SetString("CharacterLocked_3_Hash", "x"); }},
      {"seal of another salt",
       [](Preferences& p) { p.SetString("CharacterLocked_3_Hash", IntegrityHash(kCoinSalt, 0)); }},
  };
  for (const auto& e : edits) {
    MemoryPreferences p;
    UnlockRider(p, 3);
    e.apply(p);
    EXPECT_FALSE(RiderUnlocked(p, 3)) << e.edit;
  }
}

TEST(PrefKeysTest, RiderKeysCarryTheDecimalIndex) {
  // A two-digit index shows that the whole number goes into the key, ahead of the hash suffix.
  EXPECT_EQ(PrefKeys::CharacterLockedKey(12), "CharacterLocked_12");
  EXPECT_EQ(PrefKeys::CharacterLockedHashKey(12), "CharacterLocked_12_Hash");
}

}  // namespace
}  // namespace sledrun
