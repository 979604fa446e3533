// AdsController: the rewarded advertisements' side of the interface. The extra-coins advertisement of
// the finish screen is created and loading from the start and replaced after each reward; the second
// chance after a crash is granted at once, without showing anything.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ads.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"

namespace sledrun {

class Text;

class AdsController : public Component {
 public:
  // Authored: the advertisement unit and the provider's test devices.
  std::string extraCoinsUnitId;
  std::vector<std::string> testDeviceIds;
  // The screens a reward can arrive on (the same objects Menu holds).
  Ref<Object> scr_GameOver;
  Ref<Object> scr_Finish;
  // The status message, worded by the scene author in both languages; shown when there is nothing to show.
  Ref<Text> statusText;

  std::shared_ptr<RewardedAd> extraCoinsRewardedAd;

  void Start() override;
  // The provider's notifications reach the game here, on the main thread, one frame after they are raised.
  void Update() override;

  // The extra-coins control of the finish screen.
  void ShowExtraCoinsRewardedAd();
  // The second-chance control of the game-over screen: the run goes on at once.
  void ShowGameOverRewardedAd();
  // A new advertisement of the extra-coins unit, already loading; none without a provider.
  std::shared_ptr<RewardedAd> CreateAndLoadRewardedAd();

  void HandleUserEarnedReward(RewardedAd& sender, const AdReward& reward);
  void HandleRewardedAdLoaded(RewardedAd& sender);
  void HandleRewardedAdClosed(RewardedAd& sender);

 private:
  void Emit(const char* what) const;
};

}  // namespace sledrun
