// AdsController: the rewarded advertisements' side of the interface. The second chance after a crash is
// granted at once, without showing anything.
#pragma once

#include "platform/engine/component.h"

namespace sledrun {

class AdsController : public Component {
 public:
  // The second-chance control of the game-over screen: the run goes on at once.
  void ShowGameOverRewardedAd();
};

}  // namespace sledrun
