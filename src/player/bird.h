// Bird: a flying obstacle. It waits until the rider is near; a sled makes it go, a plane makes it fly at
// the rider, bobbing and flapping, until a contact in a running game knocks it down.
#pragma once

#include <memory>
#include <vector>

#include "core/placement.h"
#include "platform/engine/audio_clip.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"
#include "platform/engine/rigidbody.h"
#include "util/vec.h"

namespace sledrun {

struct Collision;

// Its height (FlightHeight) above the road line y = x * slope is set by the placement.
class Bird : public Component, public FlightHeight {
 public:
  Ref<Object> wing;                 // flipped to flap
  Ref<Rigidbody> rb;                // kinematic until the bird is hit
  Ref<AudioSource> audioSource;     // plays the pain cry
  std::vector<std::shared_ptr<AudioClip>> snd_BirdPain;
  std::vector<std::shared_ptr<AudioClip>> snd_BirdFlap;
  Vec3 startPos;
  bool isShotDown = false;
  bool isActivated = false;  // it has met a plane and flies
  float flapTimer = 0;       // game time of the next flap sound

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace sledrun
