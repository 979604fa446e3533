// Init: sets the platform options and loads saved progress into Globals at start-up.
#pragma once

#include "platform/engine/component.h"

namespace sledrun {

class Preferences;

class Init : public Component {
 public:
  void Awake() override;

  // The loading rules on their own, for a store without a scene around it.
  static void LoadProgress(Preferences& prefs);
};

}  // namespace sledrun
