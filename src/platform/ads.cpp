// The hand-over of advertisement notifications to the main thread.
#include "platform/ads.h"

namespace sledrun {

void RewardedAd::RaiseLoaded() {
  service_.Post([ad = weak_from_this()] {
    if (auto a = ad.lock(); a && a->onAdLoaded) a->onAdLoaded(*a);
  });
}

void RewardedAd::RaiseUserEarnedReward(AdReward reward) {
  service_.Post([ad = weak_from_this(), reward = std::move(reward)] {
    if (auto a = ad.lock(); a && a->onUserEarnedReward) a->onUserEarnedReward(*a, reward);
  });
}

void RewardedAd::RaiseClosed() {
  // The last word of a shown advertisement: it is heard even when the game has let go of the ad (a
  // reward replaces it before it closes).
  service_.Post([a = shared_from_this()] {
    if (a->onAdClosed) a->onAdClosed(*a);
  });
}

void Ads::Post(std::function<void()> notification) {
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(notification));
}

void Ads::DeliverNotifications() {
  std::vector<std::function<void()>> due;
  {
    std::lock_guard lock(mutex_);
    due.swap(pending_);
  }
  // A handler may raise more (a reward creates and loads the next advertisement): those wait a frame.
  for (auto& n : due) n();
}

}  // namespace sledrun
