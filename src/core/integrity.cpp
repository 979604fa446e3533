// Seals for the two values worth cheating on: the coin total and the riders' unlock state.
#include "core/integrity.h"

#include <charconv>
#include <cstring>

#include "core/pref_keys.h"
#include "core/sys_prefs.h"
#include "util/md5.h"

namespace sledrun {

namespace {

// The salt followed by the number in decimal, sealed into hex without touching the heap: a coin
// taken mid-ride seals its new total.
void Seal(std::string_view salt, int v, char (&hex)[33]) {
  char text[96];
  if (salt.size() + 12 > sizeof text) {
    Sys::MD5(std::string(salt) + std::to_string(v), hex);
    return;
  }
  std::memcpy(text, salt.data(), salt.size());
  const auto end = std::to_chars(text + salt.size(), text + sizeof text, v).ptr;
  Sys::MD5(std::string_view(text, static_cast<size_t>(end - text)), hex);
}

}  // namespace

std::string IntegrityHash(std::string_view salt, int v) {
  char hex[33];
  Seal(salt, v, hex);
  return std::string(hex, 32);
}

// One commit of both: a total stored without its seal would read as tampered with at the next
// start-up and be reset to 0.
void SaveCoins(Preferences& prefs, int total) {
  PrefTransaction sealed(prefs);
  prefs.SetInt(PrefKeys::kPlayerCoins, total);
  char hex[33];
  Seal(kCoinSalt, total, hex);
  prefs.SetString(PrefKeys::kPlayerCoinsHash, std::string_view(hex, 32));
}

bool CoinsVerified(const Preferences& prefs) {
  int total = prefs.GetInt(PrefKeys::kPlayerCoins, 0);
  return prefs.GetString(PrefKeys::kPlayerCoinsHash, "") == IntegrityHash(kCoinSalt, total);
}

void UnlockRider(Preferences& prefs, int n) {
  const std::string key = PrefKeys::CharacterLockedKey(n);
  // A lock value without its seal shows the rider locked again.
  PrefTransaction sealed(prefs);
  Sys::SaveBool(prefs, key, false);
  // The seal covers the value as the store gives it back, not the value meant.
  int stored = Sys::LoadInt(prefs, key);
  prefs.SetString(PrefKeys::CharacterLockedHashKey(n), IntegrityHash(kRiderSalt, stored));
}

bool RiderUnlocked(const Preferences& prefs, int n) {
  const std::string key = PrefKeys::CharacterLockedKey(n);
  if (!prefs.HasKey(key) || Sys::LoadBool(prefs, key)) return false;
  return prefs.GetString(PrefKeys::CharacterLockedHashKey(n), "") ==
         IntegrityHash(kRiderSalt, Sys::LoadInt(prefs, key));
}

std::vector<int> LockedRiders(const Preferences& prefs, int riderCount) {
  std::vector<int> out;
  for (int n = 0; n < riderCount; ++n)
    if (!RiderUnlocked(prefs, n)) out.push_back(n);
  return out;
}

void SaveRiderPurchase(Preferences& prefs, int n, int coinsLeft) {
  // The two helpers' own transactions join this one: one commit of all four keys.
  PrefTransaction purchase(prefs);
  UnlockRider(prefs, n);
  SaveCoins(prefs, coinsLeft);
}

}  // namespace sledrun
