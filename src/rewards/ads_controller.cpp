// The second-chance control's action.
#include "rewards/ads_controller.h"

#include "core/globals.h"
#include "core/run_listener.h"

namespace sledrun {

void AdsController::ShowGameOverRewardedAd() {
  Globals::Of(scene()).Run().OnSecondChanceEarned();
}

}  // namespace sledrun
