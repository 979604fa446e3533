// TooltipTrigger: the trigger area on the first two levels that makes a tutorial tooltip due.
#pragma once

#include "core/tooltip_type.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"

namespace sledrun {

class Collider;

class TooltipTrigger : public Component {
 public:
  using TooltipType = sledrun::TooltipType;

  TooltipType tooltip = TooltipType::Jump;  // set by the level builder
  bool tooltipFlag = false;                 // the trigger has fired
  Ref<Object> currentTooltip;               // the tooltip it shows, filled by the run when it fires

  // The rider entering a running game makes the tooltip due once, or removes the trigger when that
  // tooltip was shown before.
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace sledrun
