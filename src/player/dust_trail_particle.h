// DustTrailParticle: one puff of snow thrown up by the runners; it flies up, falls under gravity and
// removes itself once it has fallen one unit below where it started.
#pragma once

#include "platform/engine/component.h"
#include "util/vec.h"

namespace sledrun {

class DustTrailParticle : public Component {
 public:
  Vec2 velocity;  // units per second along its own axes; set by the spawner
  Vec3 startPos;
  float startTime = 0;

  void Start() override;
  void Update() override;
};

}  // namespace sledrun
