// ScriptedAds: an advertisement provider the test plays by hand, raising each notification when and on
// whichever thread it chooses, as a network's SDK might.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ads.h"

namespace sledrun::testing {

class ScriptedAds : public Ads {
 public:
  class Ad : public RewardedAd {
   public:
    Ad(ScriptedAds& owner, std::string unit) : RewardedAd(owner, std::move(unit)), owner_(owner) {}
    void LoadAd() override { ++owner_.loads; }
    void Show() override { ++owner_.shows; }
    bool IsLoaded() const override { return false; }
    void Loaded() { RaiseLoaded(); }
    void Reward() { RaiseUserEarnedReward({"coins", 1}); }
    void Closed() { RaiseClosed(); }

   private:
    ScriptedAds& owner_;
  };

  void SetRequestConfiguration(const AdRequestConfiguration& c) override { configuration = c; }
  void SetPauseWhileShown(bool pause) override { pauseWhileShown = pause; }
  std::shared_ptr<RewardedAd> CreateRewardedAd(std::string_view unitId) override {
    auto ad = std::make_shared<Ad>(*this, std::string(unitId));
    created.push_back(ad);
    return ad;
  }
  Ad& Latest() { return *created.back(); }

  AdRequestConfiguration configuration;
  bool pauseWhileShown = false;
  int loads = 0;
  int shows = 0;
  std::vector<std::shared_ptr<Ad>> created;
};

}  // namespace sledrun::testing
