// The finish line's state between builds.
#include "core/finish_trigger.h"

namespace sledrun {

void FinishTrigger::Start() { isFinish = false; }

void FinishTrigger::Reset() {
  isFinish = false;
  if (flag) flag->SetLocalScale({1, 1, 1});
}

}  // namespace sledrun
