// The house advertisement's loading and showing.
#include "rewards/house_ads.h"

#include <string>
#include <vector>

#include "core/globals.h"
#include "core/integrity.h"
#include "platform/engine/scene.h"
#include "platform/log.h"
#include "rewards/house_ad_screen.h"

namespace sledrun {

// One advertisement, good for one showing: LoadAd makes it ready and Show uses it up. It keeps a
// reference to its HouseAds, which must outlive it.
class HouseAds::Ad : public RewardedAd {
 public:
  Ad(HouseAds& owner, std::string_view unitId) : RewardedAd(owner, std::string(unitId)), owner_(owner) {}

  void LoadAd() override {
    if (!owner_.fill_) {
      LogLine("house advertisement: no fill (--ads nofill)");
      return;
    }
    // Set before the notification, so a listener that calls Show at once finds the ad loaded.
    loaded_ = true;
    RaiseLoaded();
  }

  void Show() override {
    if (!loaded_ || shown_) {
      LogLine(shown_ ? "house advertisement: already shown" : "house advertisement: not loaded, nothing to show");
      return;
    }
    HouseAdScreen& screen = *Globals::Of(owner_.scene_).houseAdScreen;
    // Leaves before shown_ is set and before NextOffer is called, so a refused showing costs
    // neither the ad nor a rider's turn.
    if (screen.Playing()) return;
    shown_ = true;
    // The screen holds the ad until it has closed, whatever the game does with its own handle.
    auto self = std::static_pointer_cast<Ad>(shared_from_this());
    screen.Play(owner_.NextOffer(), owner_.pauseWhileShown_, [self] { self->RaiseUserEarnedReward({"coins", 1}); },
                [self] { self->RaiseClosed(); });
  }

  bool IsLoaded() const override { return loaded_ && !shown_; }

 private:
  HouseAds& owner_;
  bool loaded_ = false;
  bool shown_ = false;
};

std::shared_ptr<RewardedAd> HouseAds::CreateRewardedAd(std::string_view unitId) {
  return std::make_shared<Ad>(*this, unitId);
}

// Each call that finds a rider for sale uses up a turn, so this is no mere query. Without
// preferences or game data the list is empty and the tip is chosen.
int HouseAds::NextOffer() {
  const Globals& g = Globals::Of(scene_);
  const Preferences* prefs = scene_.services().prefs;
  const int riders = g.data ? static_cast<int>(g.data->pfb_Characters.size()) : 0;
  const std::vector<int> forSale = prefs ? LockedRiders(*prefs, riders) : std::vector<int>{};
  if (forSale.empty()) return -1;
  // The remainder keeps the index in range as riders are bought: with riders 2, 5 and 7 for sale
  // and played_ at 4, index 1 gives rider 5.
  return forSale[static_cast<size_t>(played_++) % forSale.size()];
}

}  // namespace sledrun
