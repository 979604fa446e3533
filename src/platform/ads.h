// The rewarded-advertisement service: an advertisement the player chooses to watch for a reward.
// Providers: the game's own house advertisement on desktops; a network's SDK can stand behind the same
// interface on a phone. Whatever thread a provider raises a notification on, the game hears it on the
// main thread, in the next DeliverNotifications (the game calls it once a frame).
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace sledrun {

class Ads;

struct AdRequestConfiguration {
  enum class ChildDirected { Unspecified, Yes, No };
  ChildDirected tagForChildDirectedTreatment = ChildDirected::Unspecified;
  std::vector<std::string> testDeviceIds;
};

// What a provider says the player earned; the game decides the reward itself.
struct AdReward {
  std::string type;
  double amount = 0;
};

// One rewarded advertisement of one unit: loaded once, shown once.
class RewardedAd : public std::enable_shared_from_this<RewardedAd> {
 public:
  virtual ~RewardedAd() = default;

  // The subscriptions; each runs on the main thread.
  std::function<void(RewardedAd&)> onAdLoaded;
  std::function<void(RewardedAd&, const AdReward&)> onUserEarnedReward;
  std::function<void(RewardedAd&)> onAdClosed;

  // Starts loading with a plain request; onAdLoaded follows if it fills.
  virtual void LoadAd() = 0;
  // Shows it full screen. What showing one that has not loaded does is the provider's affair.
  virtual void Show() = 0;
  virtual bool IsLoaded() const = 0;

  const std::string& unitId() const { return unitId_; }

 protected:
  RewardedAd(Ads& service, std::string unitId) : service_(service), unitId_(std::move(unitId)) {}
  // Safe from any thread: queued for the main thread. An advertisement destroyed before then is not
  // told it loaded or earned; its closing is always told.
  void RaiseLoaded();
  void RaiseUserEarnedReward(AdReward reward);
  void RaiseClosed();

 private:
  Ads& service_;
  std::string unitId_;
};

class Ads {
 public:
  virtual ~Ads() = default;

  virtual void SetRequestConfiguration(const AdRequestConfiguration& configuration) = 0;
  // Asks that the game pause while a full-screen advertisement is up, where the provider can.
  virtual void SetPauseWhileShown(bool pause) = 0;
  virtual std::shared_ptr<RewardedAd> CreateRewardedAd(std::string_view unitId) = 0;

  // Runs every notification raised since the last call, in the order raised. Main thread only.
  void DeliverNotifications();

 private:
  friend class RewardedAd;
  void Post(std::function<void()> notification);

  std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
};

}  // namespace sledrun
