// Coins across a crash: the coins a ride took stay taken in the rebuilt level, the total has grown by
// as many with a seal that verifies, and every other coin is back where it was, with its id.
#include <gtest/gtest.h>

#include <map>

#include "core/integrity.h"
#include "core/pref_keys.h"
#include "core/sys_prefs.h"
#include "ui/run_world.h"

namespace sledrun {
namespace {

// Where each coin of the current level stands, by id; taken coins have no entry.
std::map<int, Vec3> CoinPlaces(RunWorld& w) {
  std::map<int, Vec3> out;
  const std::vector<Ref<Object>>& slots = w.level().coinsArray;
  for (size_t id = 0; id < slots.size(); ++id)
    if (slots[id]) out[static_cast<int>(id)] = slots[id]->position();
  return out;
}

TEST(RunCoins, CoinsTakenBeforeACrashStayTakenAndTheRestKeepTheirPlaces) {
  RunWorld w(6);
  const std::map<int, Vec3> before = CoinPlaces(w);
  ASSERT_GT(before.size(), 20u);
  const int coins0 = w.g().playerCoins;
  w.StartRun();
  // With no input the rider takes the coins on its line and runs into the first stone.
  ASSERT_TRUE(w.RunUntil([&] { return w.g().gameState == State::gameOver; }, 30));
  const size_t taken = w.EventLines("coin").size();
  ASSERT_GT(taken, 0u) << "the ride should take some coins";
  ASSERT_TRUE(w.RunUntil([&] { return w.Shown(w.menu().scr_Main); }, 12)) << "the level is built again";

  EXPECT_EQ(w.g().playerCoins, coins0 + static_cast<int>(taken));
  EXPECT_EQ(w.prefs().GetInt(PrefKeys::kPlayerCoins), coins0 + static_cast<int>(taken));
  EXPECT_TRUE(CoinsVerified(w.prefs()));

  const std::vector<bool> flags = Sys::LoadBoolArray(w.prefs(), PrefKeys::kCoinsArray);
  ASSERT_EQ(flags.size(), w.level().coinsArray.size());
  const std::map<int, Vec3> after = CoinPlaces(w);
  EXPECT_EQ(after.size(), before.size() - taken);
  for (const auto& [id, at] : before) {
    SCOPED_TRACE(testing::Message() << "coin " << id);
    const bool takenNow = w.EventLines("coin", {"\"id\":" + std::to_string(id) + ","}).size() == 1;
    EXPECT_EQ(flags[static_cast<size_t>(id)], !takenNow);
    EXPECT_EQ(after.count(id), takenNow ? 0u : 1u);
    if (!takenNow && after.count(id)) {
      EXPECT_EQ(after.at(id), at);
    }
  }
}

}  // namespace
}  // namespace sledrun
