// The salted seals that make a hand-edited coin total or rider unlock read as invalid.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/preferences.h"

namespace sledrun {

// Changing either salt invalidates every saved coin total and unlocked rider.
inline constexpr std::string_view kCoinSalt = "6gus5v64f4khbckroh559lhtkz";   // 26 characters
inline constexpr std::string_view kRiderSalt = "u0uegil9cemtf240oo1hc3n";     // 23 characters

// MD5 of the salt followed by v in plain decimal.
std::string IntegrityHash(std::string_view salt, int v);

// Stores the total and its seal in one commit (joining a transaction the caller has open, so a
// purchase can commit its coins and its rider together).
void SaveCoins(Preferences& prefs, int total);
// True when the stored seal matches the stored total (ordinal comparison).
bool CoinsVerified(const Preferences& prefs);

// Marks rider n unlocked and seals it, in one commit (or the caller's open transaction).
void UnlockRider(Preferences& prefs, int n);
// True only when rider n's lock key exists, reads as not locked, and its seal matches.
bool RiderUnlocked(const Preferences& prefs, int n);
// The riders of 0 .. riderCount - 1 still for sale, in order: the one question anything outside the
// rider selection asks of the lock state.
std::vector<int> LockedRiders(const Preferences& prefs, int riderCount);

// A purchase: the new coin total and rider n unlocked, with both seals, in one write, so that no
// kill or failed write can leave coins spent on a rider still locked, or a rider bought for nothing.
void SaveRiderPurchase(Preferences& prefs, int n, int coinsLeft);

}  // namespace sledrun
