// TooltipTrigger: the trigger area on the first two levels that makes a tutorial tooltip due.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"

namespace sledrun {

class TooltipTrigger : public Component {
 public:
  enum class TooltipType { Jump = 0, Backflip = 1, Plane = 2 };

  TooltipType tooltip = TooltipType::Jump;  // set by the level builder
  bool tooltipFlag = false;                 // the trigger has fired
  Ref<Object> currentTooltip;               // the tooltip it shows, taken from the menu when it fires
};

}  // namespace sledrun
