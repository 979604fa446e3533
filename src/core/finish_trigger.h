// FinishTrigger: the finish line's trigger area and flag. It fires at most once per build of a level.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"

namespace sledrun {

class FinishTrigger : public Component {
 public:
  Ref<Object> main;  // the part the level builder parents to the level
  Ref<Object> flag;  // scaled after the finish
  bool isFinish = false;
  float finishTime = 0;

  void Start() override;
  // Ready for another crossing: the flag back at its authored size.
  void Reset();
};

}  // namespace sledrun
