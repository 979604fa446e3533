// VkHider: takes away an element meant only for Russian-speaking players (the link to a social network
// popular there) for everybody else.
#pragma once

#include "platform/engine/component.h"

namespace sledrun {

class VkHider : public Component {
 public:
  void Start() override;
};

}  // namespace sledrun
