// Init: puts the scene on the main screen, sets the platform options and loads saved progress into
// Globals at start-up, then shows the sound setting and the coin total on the interface.
#pragma once

#include "platform/engine/component.h"

namespace sledrun {

class Globals;
class Preferences;

class Init : public Component {
 public:
  void Awake() override;
  // After every creation step, so that the menu is registered.
  void Start() override;

  // The loading rules on their own, for a store without a scene around it.
  static void LoadProgress(Preferences& prefs, Globals& g);
};

}  // namespace sledrun
