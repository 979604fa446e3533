// The second-chance control's action.
#include "rewards/ads_controller.h"

#include "run/game_controller.h"
#include "core/globals.h"

namespace sledrun {

void AdsController::ShowGameOverRewardedAd() {
  if (GameController* gc = Globals::gameController.get()) gc->SecondChanceContinue();
}

}  // namespace sledrun
