// The rider's contacts: the figure touching anything but a touchable object is a crash; any contact
// that begins is a landing; any that ends opens the short window in which a tap still jumps.
#include "core/sound.h"
#include "core/data.h"
#include "core/globals.h"
#include "core/layers.h"
#include "platform/engine/collider.h"
#include "platform/engine/contact.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/scene.h"
#include "player/player.h"

namespace sledrun {
namespace {

// Meeting something while falling faster than this is a landing, not the figure's crash.
constexpr float kLandingFallSpeed = 10;
// The sled's centre of mass once the figure has crashed.
constexpr Vec2 kFigureCrashCentreOfMass{0, 0.1f};
// A plane that has flown this long lands on any touch; a touch before that is shrugged off.
constexpr float kPlaneTouchGrace = 1;

}  // namespace

void Player::OnCollisionEnter(const Collision& collision) {
  Globals& g = Globals::Of(scene());
  const Collider* own = collision.otherCollider;
  const Object* other = collision.gameObject;
  // A collider switched off by an earlier event of the same step (the crash swaps the sets) is gone.
  if (!own || !other || !own->IsActiveAndEnabled()) return;
  Rigidbody& body = *rb;

  const bool figure = own->gameObject().tag == kCharacterTag;
  if (figure && other->layer != Layers::kTouchable && body.velocity().y > -kLandingFallSpeed) {
    EjectRagdoll(lastVelocity, lastTorque);
    body.SetCenterOfMass(kFigureCrashCentreOfMass);
    body.SetVelocity(lastVelocity);
    if (g.data && g.data->snd_ImpactPaper) Sound::PlayClip(scene(), g.data->snd_ImpactPaper, 1);
    Crash("figure");
  }

  isOnTheRoad = other->layer == Layers::kRoad && own->gameObject().tag == kSleighTag;

  if (isGrounded) return;
  // The plane lands under its own rule, turning back into the sled.
  if (!isPlane) {
    jumpFlag = false;
    isGrounded = true;
  } else if (static_cast<float>(time().time) - planeStartTime > kPlaneTouchGrace) {
    planePitch = 0;
    jumpFlag = false;
    isGrounded = true;
    LandPlane();
  }
}

void Player::OnCollisionExit(const Collision&) {
  pastJumpFlag = true;
  isGrounded = false;
  pastJumpTimer = static_cast<float>(time().time) + JumpWindow();
}

}  // namespace sledrun
