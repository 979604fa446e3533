// The advertisement service's hand-over: whatever thread a provider raises a notification on, the game
// hears it on the thread that delivers, at the next delivery, in order; an advertisement the game has
// let go of hears no more, except its closing.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/scripted_ads.h"

namespace sledrun {
namespace {

using testing::ScriptedAds;

struct Heard {
  std::vector<std::string> what;
  std::vector<std::thread::id> on;
};

void Listen(RewardedAd& ad, Heard& heard) {
  auto note = [&heard](const char* what) {
    heard.what.push_back(what);
    heard.on.push_back(std::this_thread::get_id());
  };
  ad.onAdLoaded = [note](RewardedAd&) { note("loaded"); };
  ad.onUserEarnedReward = [note](RewardedAd&, const AdReward&) { note("reward"); };
  ad.onAdClosed = [note](RewardedAd&) { note("closed"); };
}

TEST(AdsNotifications, RaisedOnAnotherThreadTheyRunOnTheDeliveringThreadAtTheNextDeliveryInOrder) {
  ScriptedAds ads;
  auto ad = std::static_pointer_cast<ScriptedAds::Ad>(ads.CreateRewardedAd("unit"));
  Heard heard;
  Listen(*ad, heard);
  std::thread sdk([&] {
    ad->Loaded();
    ad->Reward();
    ad->Closed();
  });
  sdk.join();
  EXPECT_TRUE(heard.what.empty()) << "nothing runs on the provider's thread";
  ads.DeliverNotifications();
  EXPECT_EQ(heard.what, (std::vector<std::string>{"loaded", "reward", "closed"}));
  for (std::thread::id id : heard.on) EXPECT_EQ(id, std::this_thread::get_id());
  ads.DeliverNotifications();
  EXPECT_EQ(heard.what.size(), 3u) << "each is heard once";
}

TEST(AdsNotifications, AnAdvertisementLetGoOfHearsOnlyItsClosing) {
  ScriptedAds ads;
  Heard replaced, closing;
  {
    auto ad = std::static_pointer_cast<ScriptedAds::Ad>(ads.CreateRewardedAd("unit"));
    Listen(*ad, replaced);
    ad->Loaded();
    ad->Reward();
  }
  {
    auto ad = std::static_pointer_cast<ScriptedAds::Ad>(ads.CreateRewardedAd("unit"));
    Listen(*ad, closing);
    ad->Closed();
  }
  ads.created.clear();  // the game let go of both before the next frame
  ads.DeliverNotifications();
  EXPECT_TRUE(replaced.what.empty());
  EXPECT_EQ(closing.what, (std::vector<std::string>{"closed"}));
}

TEST(AdsNotifications, ANotificationRaisedByAHandlerWaitsForTheNextDelivery) {
  ScriptedAds ads;
  auto first = std::static_pointer_cast<ScriptedAds::Ad>(ads.CreateRewardedAd("unit"));
  Heard heard;
  Listen(*first, heard);
  first->onUserEarnedReward = [&](RewardedAd&, const AdReward&) {
    heard.what.push_back("reward");
    first->Loaded();
  };
  first->Reward();
  ads.DeliverNotifications();
  EXPECT_EQ(heard.what, (std::vector<std::string>{"reward"}));
  ads.DeliverNotifications();
  EXPECT_EQ(heard.what, (std::vector<std::string>{"reward", "loaded"}));
}

}  // namespace
}  // namespace sledrun
