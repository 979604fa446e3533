// Plane mode's transitions: the conversion between the sled and the plane both ways, the speed
// settling on entry, and the end of a flight.
#include "platform/engine/event_log.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/scene.h"
#include "player/fuel_indicator.h"
#include "player/player.h"
#include "player/ragdoll.h"
#include "player/sleigh.h"
#include "util/sys.h"

namespace sledrun {
namespace {

// The conversion takes this long; the flight's clock starts when it is over.
constexpr float kConvertTime = 0.1f;
// While turning into a plane the body is lifted by this force, clear of the road.
constexpr float kConvertLift = 800;
// The plane settles to this forward speed over this long.
constexpr float kCruiseSpeed = 20;
constexpr float kSettleTime = 2;

}  // namespace

void Player::ConvertToPlane() {
  if (isPlane) return;
  // A thrown rider's sled is a wreck; it flies no more.
  if (Ragdoll* doll = ragdoll.get(); doll && doll->gameObject().activeSelf()) return;
  isPlane = true;
  cor_SleighConverter.Stop();
  cor_SleighConverter = StartSequence(ConvertToPlane_Coroutine(1));
  cor_DeceleratePlane.Stop();
  cor_DeceleratePlane = StartSequence(DeceleratePlane(kCruiseSpeed));
}

void Player::LandPlane() {
  isPlane = false;
  cor_SleighConverter.Stop();
  cor_SleighConverter = StartSequence(ConvertToPlane_Coroutine(0));
}

Sequence Player::ConvertToPlane_Coroutine(int state) {
  const bool toPlane = state == 1;
  const float startTime = static_cast<float>(time().time);
  const float duration = kConvertTime;
  planeStartTime = startTime + kConvertTime;
  Sleigh& vehicle = *sleigh;
  Object& figure = *character;
  Rigidbody& body = *rb;
  const float startFade = vehicle.fade;
  const Vec3 startPos = figure.localPosition();
  const float startRotation = body.rotation();
  collidersPlane->SetActive(false);
  isGrounded = false;
  if (toPlane) {
    body.SetVelocity({body.velocity().x, 0});
    collidersGame->SetActive(false);
  } else {
    fuelIndicator->Hide();
    // A thrown rider's wreck keeps its crash colliders alone.
    if (!ragdoll->gameObject().activeSelf()) collidersGame->SetActive(true);
  }
  if (EventLog* events = scene().services().events; events && events->enabled())
    events->Emit(EventLog::Line("plane").Bool("on", toPlane));

  for (;;) {
    const float d = (static_cast<float>(time().time) - startTime) / duration;
    vehicle.fade = Sys::Lerp(startFade, static_cast<float>(state), d);
    if (toPlane) {
      body.AddForce({0, kConvertLift});
      gameObject().SetRotation(NlerpToZero(startRotation, d));
      figure.SetLocalPosition(startPos + (charPosPlane - startPos) * Sys::Clamp01(d));
      figure.SetLocalRotation(0);
    } else {
      figure.SetLocalPosition(startPos + (charPosSleigh - startPos) * Sys::Clamp01(d));
    }
    if (d >= 1) {
      cor_SleighConverter = {};
      if (toPlane) {
        fuelIndicator->indicator->SetActive(true);
        fuelIndicator->Init(kFlightTime);
        collidersPlane->SetActive(true);
      }
      co_return;
    }
    co_await WaitFrame();
  }
}

Sequence Player::DeceleratePlane(float destSpeed) {
  const float startTime = static_cast<float>(time().time);
  const Vec2 vel = rb->velocity();
  for (;;) {
    const float s = (static_cast<float>(time().time) - startTime) / kSettleTime;
    Rigidbody& body = *rb;
    body.SetVelocity({Sys::Lerp(vel.x, destSpeed, s), body.velocity().y});
    if (s >= 1) co_return;
    co_await WaitFrame();
  }
}

}  // namespace sledrun
