// DustTrailParticle: one puff of snow thrown up by the runners; it flies up, falls under gravity and
// switches itself off once it has fallen one unit below where it started, to be thrown again.
#pragma once

#include "platform/engine/component.h"
#include "util/vec.h"

namespace sledrun {

class DustTrailParticle : public Component {
 public:
  Vec2 velocity;  // units per second along its own axes; set by the spawner
  Vec3 startPos;
  float startTime = 0;

  // Thrown from where it is now: it moves from the next frame on, as a puff made in this one would.
  void Launch();
  void Start() override;
  void Update() override;

 private:
  bool launched_ = false;
  uint64_t launchFrame_ = 0;
};

}  // namespace sledrun
