// Buying a rider in the game binary over its real store: the taps a player makes, the store read back
// after the process has ended, and a hand edit of the seal between two start-ups.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/integrity.h"
#include "core/pref_keys.h"
#include "run_binary.h"

namespace sledrun::testing {
namespace {

// coins is the balance before the tap on the price, and bought is whether that balance is expected
// to suffice.
struct Purchase {
  const char* name;
  int coins;
  bool bought;
};

class RiderPurchaseBinary : public ::testing::TestWithParam<Purchase> {};

TEST_P(RiderPurchaseBinary, TheTapsOnTheSecondRiderAndItsPriceLeaveTheStoreSealedEitherWay) {
  const Purchase& c = GetParam();
  TempDir data;
  const std::string dir = "--data-dir '" + data.path.string() + "'";
  RunSledrun("--headless --frames 1 " + dir);
  // The store opened here is released at the end of the statement, before the next process opens
  // the same folder.
  SaveCoins(*OpenPreferences(data.path.string()), c.coins);
  const auto script = data.path / "taps";
  // The order matters: the first tap brings up rider 1, and the second buys the rider then shown.
  std::ofstream(script) << "0.2 tap btn_NextCharacter\n0.4 tap btn_BuyForCoins\n";
  const RunResult r = RunSledrun("--headless --seconds 1 --events --input '" + script.string() + "' " + dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find(R"("ev":"character","id":1,"locked":true)"), std::string::npos) << r.out;
  // The price is 2000, so a purchase from exactly 2000 leaves 0, while a refused one leaves all
  // 1999.
  const int left = c.bought ? 0 : c.coins;
  EXPECT_NE(r.out.find(std::string(R"("ev":"buy","id":1,"ok":)") + (c.bought ? "true" : "false") +
                       R"(,"coins":)" + std::to_string(left)),
            std::string::npos)
      << r.out;
  {
    const std::unique_ptr<Preferences> prefs = OpenPreferences(data.path.string());
    // The default of -1 tells a missing entry from a balance of 0.
    EXPECT_EQ(prefs->GetInt(PrefKeys::kPlayerCoins, -1), left);
    EXPECT_TRUE(CoinsVerified(*prefs));
    EXPECT_EQ(RiderUnlocked(*prefs, 1), c.bought);
    if (!c.bought) return;
    // Sets the entry directly, without going through a purchase. The block then ends and releases
    // the store, so the next start-up reads the edited value.
    prefs->SetInt(PrefKeys::CharacterLockedKey(1), 1);  // a hand edit
  }
  std::ofstream(script) << "0.2 tap btn_NextCharacter\n";
  const RunResult again = RunSledrun("--headless --seconds 0.5 --events --input '" + script.string() + "' " + dir);
  // The rider bought a moment ago is reported as locked again, so the edited entry is not accepted
  // at start-up.
  EXPECT_NE(again.out.find(R"("ev":"character","id":1,"locked":true)"), std::string::npos) << again.out;
}

// The two balances lie on either side of the price, one coin apart.
INSTANTIATE_TEST_SUITE_P(Coins, RiderPurchaseBinary,
                         ::testing::Values(Purchase{"OneShort", 1999, false}, Purchase{"Exactly", 2000, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sledrun::testing
