// Hedgehog: a walking obstacle. It sleeps until the rider or the thrown rider comes within 20 units,
// then patters to the left along the road, hugging it.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/physics2d.h"
#include "platform/engine/ref.h"
#include "util/vec.h"

namespace sledrun {

class Hedgehog : public Component {
 public:
  Ref<Object> legL, legR;
  LayerMask hitMask = 0;  // what counts as ground for its road probe; set by the scene author
  std::vector<std::shared_ptr<AudioClip>> snd_Footstep;
  Vec3 legL_StartPos, legR_StartPos;
  float footstepTimer = 0;  // game time after which the next footstep sounds

  void Start() override;
  void Update() override;
  // Snaps it onto the road below and leans it towards the road's slope.
  void SetPos();
};

}  // namespace sledrun
