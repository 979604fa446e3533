// LaunchPad: the start ramp. Its arm keeps its rotation locked, as authored, until the run starts.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace sledrun {

class Rigidbody;

class LaunchPad : public Component {
 public:
  Ref<Rigidbody> rb_Arm;
};

}  // namespace sledrun
