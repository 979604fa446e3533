// StartTimer: a 3-2-1 countdown that lets the rider go at its end. It waits a second, counts down one
// number a second and then removes itself; the run's start does the same release without it.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace sledrun {

class Text;

class StartTimer : public Component {
 public:
  Ref<Text> txt_LevelName;  // set by the scene author: shows the count
  float startTime = 0;
  bool startFlag = false;

  void Start() override;
  void Update() override;
};

}  // namespace sledrun
