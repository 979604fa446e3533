// The extra-coins advertisement in the game: the house advertisement playing over a paused finish
// screen and paying once, a fresh one loading after the reward, the not-loaded path, and a reward that
// arrives on another thread or where nothing can be paid for.
#include <gtest/gtest.h>

#include <thread>

#include "core/integrity.h"
#include "platform/engine/text.h"
#include "core/pref_keys.h"
#include "platform/scripted_ads.h"
#include "rewards/house_ad_screen.h"
#include "rewards/house_ads.h"
#include "ui/run_world.h"

namespace sledrun {
namespace {

using testing::ScriptedAds;

// Takes the world to the finish screen by the short way: the run is started, the rider is put 8
// units before the finish, and the ride gets 4 seconds to cross it and bring up the screen.
// ASSERT_TRUE returns from this helper alone, so after a failure here the calling test still runs
// on.
void RideToTheFinishScreen(RunWorld& w) {
  w.StartRun();
  w.PlaceRider(w.level().finishPosX - 8);
  ASSERT_TRUE(w.RunUntil([&] { return w.Shown(w.menu().scr_Finish); }, 4)) << "no finish screen";
}

HouseAdScreen& Ad(RunWorld& w) { return *w.g().houseAdScreen; }

TEST(HouseAd, TheExtraCoinsControlPlaysItOverAStillGameAndItPaysOnceAfterFiveSeconds) {
  RunWorld w(0);
  w.g().playerCoins = 40;
  RideToTheFinishScreen(w);
  const float volume = w.audio().MasterVolume();
  w.TapNow("btn_RewardedCoins");
  // Two clocks are noted: game time, which must not move while timeScale is 0, and real time, by
  // which the advertisement counts down.
  const double ring = w.now();
  const double shown = w.real();
  ASSERT_TRUE(w.Active(&Ad(w).gameObject()));
  EXPECT_EQ(w.scene().time().timeScale, 0);
  EXPECT_FALSE(w.Active(Ad(w).btn_AdClose)) << "no way out before the reward";
  EXPECT_EQ(w.analytics().events().back(), "event_rewarded_finish_extracoins");

  w.Seconds(0.5);
  EXPECT_EQ(w.audio().MasterVolume(), 0) << "the game's sound fades out under it";
  // With about 4.5 of the five seconds left the text still reads 5, so the remainder is not cut
  // down to 4.
  EXPECT_EQ(Ad(w).txt_Countdown->text, "5");
  ASSERT_TRUE(w.RunUntil([&] { return w.g().playerCoins != 40; }, 6));
  // The loop sees the payment at frame ends, hence a tolerance of two frames.
  EXPECT_NEAR(w.real() - shown, HouseAdScreen::kSeconds, 2 * RunWorld::kStep + 1e-4) << "on real time, paused game";
  // Starting from 40 shows that the 100 coins are added to the total: 40 + 100 = 140.
  EXPECT_EQ(w.g().playerCoins, 140);
  EXPECT_EQ(w.prefs().GetInt(PrefKeys::kPlayerCoins), 140);
  // The stored total needs a matching seal, or the next start-up would read it as zero.
  EXPECT_TRUE(CoinsVerified(w.prefs()));
  EXPECT_FALSE(w.menu().btn_RewardedCoins->activeSelf());
  EXPECT_TRUE(w.Active(Ad(w).btn_AdClose));
  // One load came with the start-up and one after the reward. The quotes in the needle keep
  // "loaded" lines out of the count.
  EXPECT_EQ(w.EventLines("ad", {"\"load\""}).size(), 2u) << "a fresh advertisement for the next level";
  EXPECT_NEAR(w.now(), ring, 1e-9) << "the finish ring stood still";

  w.TapNow("btn_AdClose");
  EXPECT_FALSE(w.Active(&Ad(w).gameObject()));
  EXPECT_EQ(w.scene().time().timeScale, 1);
  EXPECT_EQ(w.audio().MasterVolume(), volume);
  w.Frame();
  EXPECT_EQ(w.EventLines("ad", {"\"close\""}).size(), 1u);
  EXPECT_EQ(w.EventLines("ad", {"\"reward\""}).size(), 1u);
  // Long enough for the game to move on to level 1, so neither closing the advertisement nor
  // changing level may pay again.
  w.Seconds(4.5);
  EXPECT_EQ(w.g().playerCoins, 140) << "paid once";
  EXPECT_EQ(w.g().currentLevelNum, 1);
}

TEST(HouseAd, WithNoFillTheTapLogsTheShowAndCreditsNothing) {
  RunWorld::Outside outside;
  outside.adsFill = false;
  RunWorld w(0, "en_GB", nullptr, nullptr, false, outside);
  RideToTheFinishScreen(w);
  w.TapNow("btn_RewardedCoins");
  EXPECT_EQ(w.EventLines("ad", {"\"show\""}).size(), 1u);
  EXPECT_EQ(w.analytics().events().back(), "event_rewarded_finish_extracoins");
  EXPECT_FALSE(w.Active(&Ad(w).gameObject()));
  w.Seconds(1.5);
  EXPECT_EQ(w.g().playerCoins, 0);
  EXPECT_TRUE(w.menu().btn_RewardedCoins->activeSelf()) << "the control stays";
  EXPECT_TRUE(w.EventLines("ad", {"\"loaded\""}).empty());
}

TEST(HouseAd, ItOffersARiderStillForSaleInTurnAndATipOnceEveryRiderIsOwned) {
  RunWorld w(0);
  const int riders = static_cast<int>(w.g().data->pfb_Characters.size());
  ASSERT_GE(riders, 3);
  // The cast is unchecked; it holds because this world is given no outside ads service, which
  // leaves the house advertisements in place.
  HouseAds& house = static_cast<HouseAds&>(*w.scene().services().ads);
  // A fresh store owns rider 0 only.
  EXPECT_EQ(house.NextOffer(), 1);
  EXPECT_EQ(house.NextOffer(), 2);
  for (int n = 1; n < riders; ++n) UnlockRider(w.prefs(), n);
  EXPECT_EQ(house.NextOffer(), -1);
  // A hand-edited unlock without its seal is still for sale.
  w.prefs().SetInt(PrefKeys::CharacterLockedHashKey(2), 5);
  // Rider 2 was also the last one offered, so the search has to come all the way round to find it
  // again.
  EXPECT_EQ(house.NextOffer(), 2);
}

TEST(ExtraCoinsReward, FromAnotherThreadItIsPaidOnTheMainThreadOnlyOnTheFinishScreen) {
  ScriptedAds ads;
  RunWorld::Outside outside;
  // The world borrows ads, which is declared before it and so outlives it.
  outside.ads = &ads;
  RunWorld w(0, "en_GB", nullptr, nullptr, false, outside);
  EXPECT_TRUE(ads.pauseWhileShown);
  EXPECT_EQ(ads.configuration.tagForChildDirectedTreatment, AdRequestConfiguration::ChildDirected::Unspecified);
  ASSERT_EQ(ads.created.size(), 1u);
  EXPECT_EQ(ads.loads, 1);

  // On the main screen the reward has nothing to pay for.
  std::thread([&] { ads.Latest().Reward(); }).join();
  w.Frame();
  EXPECT_EQ(w.g().playerCoins, 0);
  // The unpayable reward must be dropped whole: no coins, and no replacement advertisement either.
  EXPECT_EQ(ads.created.size(), 1u);

  RideToTheFinishScreen(w);
  w.TapNow("btn_RewardedCoins");
  EXPECT_EQ(ads.shows, 1);
  std::thread([&] { ads.Latest().Reward(); }).join();
  // join() has returned, so the callback has run to its end; the coins wait for the next frame of
  // the main thread.
  EXPECT_EQ(w.g().playerCoins, 0) << "nothing happens on the provider's thread";
  w.Frame();
  EXPECT_EQ(w.g().playerCoins, 100);
  EXPECT_FALSE(w.menu().btn_RewardedCoins->activeSelf());
  ASSERT_EQ(ads.created.size(), 2u) << "a fresh advertisement after the reward";
  EXPECT_EQ(ads.loads, 2);
}

}  // namespace
}  // namespace sledrun
