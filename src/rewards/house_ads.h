// HouseAds: the rewarded-advertisement provider of desktop builds. It asks no network: its one
// advertisement is the game's own, for a rider still for sale (a short tip once every rider is
// owned), played on the scene's HouseAdScreen. Filling is a choice (--ads fill|nofill), so that the
// game's path for an advertisement that never loads can be seen too.
#pragma once

#include <memory>
#include <string_view>

#include "platform/ads.h"

namespace sledrun {

class Scene;

class HouseAds : public Ads {
 public:
  HouseAds(Scene& scene, bool fill) : scene_(scene), fill_(fill) {}

  // Nothing to configure: it asks nobody for anything.
  void SetRequestConfiguration(const AdRequestConfiguration&) override {}
  void SetPauseWhileShown(bool pause) override { pauseWhileShown_ = pause; }
  std::shared_ptr<RewardedAd> CreateRewardedAd(std::string_view unitId) override;

  // The offer the next advertisement shows: the riders still for sale take turns; -1 for the tip.
  int NextOffer();

 private:
  class Ad;
  Scene& scene_;
  bool fill_;
  bool pauseWhileShown_ = false;
  int played_ = 0;
};

}  // namespace sledrun
