// AnalyticsInit: starts the analytics service before the first frame and publishes when it is ready
// (AnalyticsLog::IsInitialized). The service may report on its worker: that report logs the login
// event and sets the flag, and nothing more, so it needs no lock.
#pragma once

#include "platform/engine/component.h"

namespace sledrun {

class AnalyticsInit : public Component {
 public:
  void Start() override;
  // Echoes the login event on --events once the flag is seen (the worker writes no event lines).
  void Update() override;

 private:
  bool loginEchoed_ = false;
};

}  // namespace sledrun
