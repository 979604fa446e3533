// PhysSound: the physical voice of a body: impacts as loud as the hit (by its speed, its angle and the
// distance to the camera), a rolling impact for fast spins, and a looped scrape while it slides.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/audio_clip.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "util/range.h"
#include "util/response_curve.h"
#include "util/vec.h"

namespace sledrun {

class Rigidbody;

// Which impacts sound; a linear-only body makes no rolling impacts.
enum class ImpactType { AngleImpact = 0, LinearImpact = 1, AllImpact = 2 };

class PhysSound : public Component {
 public:
  ImpactType impactType = ImpactType::AngleImpact;
  std::vector<std::shared_ptr<AudioClip>> clips_Impact;  // one picked at random per impact
  ResponseCurve impactVolumeByOverloud;                   // impact volume by impact strength
  ResponseCurve impactPitchByOverloud;                    // 0..1 into pitchRange by impact strength
  std::shared_ptr<AudioClip> clip_scrape;                 // none: the body never scrapes
  ResponseCurve scrapeVolumeByVelocity;
  ResponseCurve scrapePitchByVelocity;
  Range pitchRange;
  float minPitch = 0.7f;
  float maxPitch = 1.2f;
  Ref<Rigidbody> rb;
  Vec2 oldVelocity;               // at the latest physics step
  float oldAngularVelocity = 0;   // its magnitude, degrees per second
  float camDist = 0;              // x-y distance to the main camera
  float orthoSize = 0;            // the main camera's half-height
  float impactTimer = 0;          // until this game time only a louder impact sounds
  float lastImpactVolume = 0;     // what a new impact must exceed before impactTimer
  float scrapeVolume = 0;         // targets the scrape voice moves towards
  float scrapePitch = 1;
  Ref<AudioSource> scrapeSrc;

  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnCollisionStay(const Collision& collision) override;
  void OnCollisionExit(const Collision& collision) override;

  // Full volume up to one camera half-height away, fading to nothing at four.
  float CameraFade() const;

 private:
  bool Audible() const { return camDist < 3 * orthoSize; }
  void PlayImpact(float volume, float pitchPosition, float margin);
};

}  // namespace sledrun
