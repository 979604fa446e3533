// The extra-coins advertisement's life, and the second-chance control's action.
#include "rewards/ads_controller.h"

#include "core/analytics_log.h"
#include "core/globals.h"
#include "core/run_listener.h"
#include "platform/engine/event_log.h"
#include "platform/engine/scene.h"
#include "platform/engine/text.h"

namespace sledrun {

// Keeps one rewarded ad ready and turns its notifications into calls on the run. Start configures
// the ads service and stores the first ad, and Update pumps the service's queue, which is what
// brings the handlers below to life. A reward is judged by the screen active when it arrives, not
// by the ad that sent it. Without an ads service no ad is made, and the extra-coins control shows
// the status text instead.
void AdsController::Start() {
  Ads* ads = scene().services().ads;
  if (!ads) return;
  ads->SetPauseWhileShown(true);
  AdRequestConfiguration configuration;
  configuration.tagForChildDirectedTreatment = AdRequestConfiguration::ChildDirected::Unspecified;
  configuration.testDeviceIds = testDeviceIds;
  // Set before the first ad is created, so that its load already runs under this configuration.
  ads->SetRequestConfiguration(configuration);
  extraCoinsRewardedAd = CreateAndLoadRewardedAd();
}

void AdsController::Update() {
  if (Ads* ads = scene().services().ads) ads->DeliverNotifications();
}

std::shared_ptr<RewardedAd> AdsController::CreateAndLoadRewardedAd() {
  Ads* ads = scene().services().ads;
  if (!ads) return nullptr;
  std::shared_ptr<RewardedAd> ad = ads->CreateRewardedAd(extraCoinsUnitId);
  // The ad goes before the controller only with the scene; a notification still queued then finds
  // the ad gone and is dropped.
  ad->onAdLoaded = [this](RewardedAd& a) { HandleRewardedAdLoaded(a); };
  ad->onUserEarnedReward = [this](RewardedAd& a, const AdReward& r) { HandleUserEarnedReward(a, r); };
  ad->onAdClosed = [this](RewardedAd& a) { HandleRewardedAdClosed(a); };
  Emit("load");
  // Loading starts once the three handlers are in place, so no notification of it can meet an
  // empty one.
  ad->LoadAd();
  return ad;
}

void AdsController::ShowExtraCoinsRewardedAd() {
  // Null here means there was no ads service when the ad was to be made.
  if (!extraCoinsRewardedAd) {
    statusText->gameObject().SetActive(true);
    return;
  }
  Emit("show");
  extraCoinsRewardedAd->Show();
  // Logged as soon as Show returns, without waiting for a reward.
  AnalyticsLog::LogEvent(scene(), "event_rewarded_finish_extracoins");
}

void AdsController::ShowGameOverRewardedAd() { Globals::Of(scene()).Run().OnSecondChanceEarned(); }

void AdsController::HandleUserEarnedReward(RewardedAd&, const AdReward&) {
  RunListener& run = Globals::Of(scene()).Run();
  // The game-over screen is tested first, so if both screens were active only the second chance
  // would be granted.
  if (scr_GameOver->activeSelf()) {
    Emit("reward");
    run.OnSecondChanceEarned();
  } else if (scr_Finish->activeSelf()) {
    Emit("reward");
    run.OnRewardedCoinsEarned();
    // This drops the controller's reference to the ad whose handler is running, so code added
    // after it must not rely on the sender.
    extraCoinsRewardedAd = CreateAndLoadRewardedAd();
  }
  // Anywhere else the reward has nothing to pay for and is dropped.
}

void AdsController::HandleRewardedAdLoaded(RewardedAd&) { Emit("loaded"); }

void AdsController::HandleRewardedAdClosed(RewardedAd&) { Emit("close"); }

void AdsController::Emit(const char* what) const {
  if (EventLog* events = scene().services().events; events && events->enabled())
    events->Emit(EventLog::Line("ad").Str("what", what));
}

}  // namespace sledrun
