// The rider's frame: input, limits, crash by deceleration, rolling backwards, dust, the landing squash
// and the figure's clip plane; its physics-step sampling, Jump and Reset.
#include "player/player.h"

#include <algorithm>
#include <cmath>

#include "core/data.h"
#include "core/globals.h"
#include "core/layers.h"
#include "core/pref_keys.h"
#include "core/run_listener.h"
#include "core/sound.h"
#include "core/state.h"
#include "platform/engine/event_log.h"
#include "platform/engine/physics2d.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/scene.h"
#include "platform/input.h"
#include "platform/engine/interface_query.h"
#include "platform/preferences.h"
#include "player/dust_trail_particle.h"
#include "player/ragdoll.h"
#include "player/sleigh.h"
#include "util/check.h"
#include "util/random.h"
#include "util/sys.h"

namespace sledrun {
namespace {

// The riding sled's centre of mass, above the body's origin.
constexpr Vec2 kRideCentreOfMass{0, 0.4f};
// Straight up, whatever the sled's angle.
constexpr float kJumpImpulse = 57;
// A landing counts up to this change of vertical speed in a frame; the figure sinks by this share of
// it, at most this far, and leans by this many degrees for each unit of it.
constexpr float kLandingJolt = 5;
constexpr float kLandingSink = 0.03f;
constexpr float kLandingMaxSink = 0.2f;
constexpr float kLandingTilt = 2;
// The figure slides and turns back to its seat at these multiples of the frame time.
constexpr float kSettleRate = 5;
constexpr float kSettleTurnRate = 4;
// Losing more forward speed than this in one frame is a crash that throws the ragdoll off at this
// multiple of the sled's last velocity.
constexpr float kCrashSpeedLoss = 6;
constexpr float kCrashThrow = 2;
// Holding spins the airborne rider by a torque that builds up to this over this long after the jump;
// once released, the spin dies away at this multiple of the frame time.
constexpr float kSpinTorque = 12;
constexpr float kSpinBuildUp = 0.2f;
constexpr float kSpinDamping = 2;
// The development crash key's throw of the ragdoll.
constexpr Vec2 kKeyCrashThrow{100, 10};
// Rolling backwards is no crash this soon after the start.
constexpr float kBackwardsGrace = 2;
// The height ceiling over the start, following the road's slope down.
constexpr float kCeiling = 42;
// The plane climbs by this force while held, nose up at this pitch, and sinks nose down towards this
// pitch, reached at a sinking speed of 1 / kDivePerSinkSpeed; it turns to its pitch at this multiple
// of the frame time.
constexpr float kClimbForce = 300;
constexpr float kClimbPitch = 10;
constexpr float kDivePitch = -10;
constexpr float kDivePerSinkSpeed = 0.2f;
constexpr float kPitchRate = 5;
// The engine's pitch in level flight, raised by up to this much at full climb or dive.
constexpr float kEnginePitch = 0.7f;
constexpr float kEnginePitchRise = 0.3f;
constexpr float kEnginePitchPerDegree = 0.1f;
// Snow dust flies above this speed and at its fullest at this one, from anywhere this far either side
// of the rider, a little under the road's surface, in front of the road.
constexpr float kDustMinSpeed = 2;
constexpr float kDustFullSpeed = 20;
constexpr float kDustSpread = 0.427f;
constexpr float kDustProbeHeight = 100;
constexpr float kDustProbeLength = 100000;
constexpr float kDustBelowSurface = 0.1f;
constexpr float kDustZ = 0.5f;
// A puff's speed: up from this at a crawl to a random one in this range at full speed, forward up to
// this share of the rider's; puffs come this often at a crawl and this often at full speed.
constexpr float kDustRise = 1;
constexpr float kDustMinRise = 1;
constexpr float kDustMaxRise = 4;
constexpr float kDustCarry = 0.4f;
constexpr float kDustSlowInterval = 0.08f;
constexpr float kDustFastInterval = 0.01f;
// A puff lives about a second and the fastest ride throws one every other frame (rides keep 55 at
// most in the air): this many are made as a ride starts, so its dust makes none in its frames. Past
// it the pool grows.
constexpr size_t kDustPuffsMade = 64;
// The seat's height on the sled: what of the figure is below it is hidden inside the sled.
constexpr float kSeatHeight = 0.14f;

}  // namespace

// Normalised interpolation of two turns about z towards none, as quaternions blend: the half-angle
// unit vectors are mixed and renormalised.
float Player::NlerpToZero(float degrees, float t) {
  t = Sys::Clamp01(t);
  const float h = degrees * Sys::kDeg2Rad * 0.5f;
  float c = std::cos(h), s = std::sin(h);
  // The shorter way round, as a quaternion blend takes it.
  if (c < 0) {
    c = -c;
    s = -s;
  }
  const float bc = c + (1 - c) * t, bs = s * (1 - t);
  return 2 * std::atan2(bs, bc) * Sys::kRad2Deg;
}

void Player::Start() {
  if (Object* fig = character.get()) characterRenderer = fig->GetComponent<Drawable>();
  if (Rigidbody* body = rb.get()) body->SetCenterOfMass(kRideCentreOfMass);
  jumpBacklash = kJumpBacklash;
  isGrounded = true;
  maxSpeed = kMaxSpeed;
}

void Player::FixedUpdate() {
  if (Rigidbody* body = rb.get()) {
    lastVelocity = body->velocity();
    lastTorque = body->angularVelocity();
  }
}

void Player::Reset() {
  gameObject().SetPosition(startPos);
  planePitch = 0;
  jumpFlag = false;
  isGrounded = true;
  gameObject().name = "Player";
}

void Player::Jump() {
  Globals& g = Globals::Of(scene());
  const float t = static_cast<float>(time().time);
  if (g.currentLevelNum == Globals::kJumpLessonLevel) {
    if (Preferences* prefs = scene().services().prefs) prefs->SetInt(PrefKeys::kTooltipJumpIsShowed, 1);
    g.tooltipJumpIsShowed = true;
    g.Run().OnLessonJump();
  }
  pastJumpTimer = 0;
  preJumpTimer = 0;
  jumpFlag = true;
  isGrounded = false;
  pastJumpFlag = false;
  preJumpFlag = false;
  jumpTime = t;
  Rigidbody& body = *rb;
  const Vec2 v = body.velocity();
  // A jump while falling starts from a standstill upwards; one while rising adds to it.
  if (v.y < 0) body.SetVelocity({v.x, 0});
  body.AddForce({0, kJumpImpulse}, ForceMode::Impulse);
  Emit("jump");
}

void Player::Update() {
  Globals& g = Globals::Of(scene());
  Rigidbody* body = rb.get();
  if (!body) return;
  const float t = static_cast<float>(time().time);
  const float dt = time().deltaTime;
  const Input* input = scene().services().input;
  const bool pressed = input && input->PointerPressed();
  const bool held = input && input->PointerHeld();

  // 1. Blocked input.
  bool blocked = input && PointerCapturedByInterface(scene());
  if (input && !blocked) {
    ScreenRects(g.uiMouseBlockers, blockerRects_);
    blocked = Sys::UIIntersects(blockerRects_, input->PointerPosition());
  }

  // 2. Velocity change since the last frame.
  const Vec2 v = body->velocity();
  const float dvy = std::clamp(v.y - oldVelocity.y, -kLandingJolt, kLandingJolt);
  const float dvx = v.x - oldVelocity.x;
  oldVelocity = v;

  // 3. The figure gives on a landing, and leans into it.
  Object* fig = character.get();
  if (fig && !isPlane && v.y < 0 && std::fabs(dvy) > std::fabs(fig->localPosition().y - charPosSleigh.y)) {
    Vec3 p = fig->localPosition();
    p.y -= std::clamp(kLandingSink * dvy, -kLandingMaxSink, kLandingMaxSink);
    fig->SetLocalPosition(p);
    fig->SetLocalRotation(fig->localRotation() - std::fabs(kLandingTilt * dvy));
  }

  // 4. Sled mode: the figure settles back, and a sudden loss of forward speed is a crash.
  if (!isPlane) {
    SettleFigure(dt);
    Ragdoll* doll = ragdoll.get();
    if (dvx < -kCrashSpeedLoss && doll && !doll->gameObject().activeSelf()) {
      EjectRagdoll(kCrashThrow * lastVelocity, lastTorque);
      if (g.data && g.data->snd_Crash) Sound::PlayClip(scene(), g.data->snd_Crash, 1);
      Crash("decelerate");
    }
  }

  // 5. Development shortcut: the sled turns into a plane, and a plane back into the sled.
  if (input && input->DevKeyPressed("G")) {
    if (!isPlane) {
      ConvertToPlane();
    } else {
      planeStartTime = 0;
      LandPlane();
    }
  }

  // 6. The rest steers a running ride only. Its dust is made as it starts, in the frame the start
  // changes the screens: switched-off puffs still cost the frame steps a look, so the menu makes none.
  if (g.gameState != State::game) return;
  if (!dustPoolFilled_) FillDustPool();

  // 7. Pointer: tap to jump, hold to spin; a release lets the spin die away.
  if (!blocked) {
    if (pressed && !isPlane) {
      if (pastJumpFlag) {
        if (!jumpFlag) Jump();
      } else {
        preJumpFlag = true;
        preJumpTimer = t + JumpWindow();
      }
    }
    if (held && !isGrounded) {
      body->AddTorque(Sys::Lerp(0, kSpinTorque, (t - jumpTime) / kSpinBuildUp));
    } else if (!isGrounded) {
      body->SetAngularVelocity(Sys::Lerp(body->angularVelocity(), 0, kSpinDamping * dt));
    }
  } else if (!isGrounded) {
    body->SetAngularVelocity(Sys::Lerp(body->angularVelocity(), 0, kSpinDamping * dt));
  }

  // 8. A buffered tap fires on the first frame with ground contact.
  if (preJumpFlag && !jumpFlag && isGrounded) Jump();

  // 9. The two windows close.
  if (t > preJumpTimer) preJumpFlag = false;
  if (t > pastJumpTimer) pastJumpFlag = false;

  // 10. Development shortcut: crash now.
  if (input && input->DevKeyPressed("R")) {
    EjectRagdoll(kKeyCrashThrow, 0);
    Crash("key");
  }

  // 11. Plane pitch: level, or nose down while sinking.
  float pitchTarget = 0;
  if (isPlane && v.y < 0) pitchTarget = Sys::Lerp(0, kDivePitch, kDivePerSinkSpeed * std::fabs(v.y));
  // The fuel is gone: back to the sled, in the air or not, held or not.
  if (isPlane && t - planeStartTime > kFlightTime) LandPlane();

  // 12. Speed cap, height ceiling and the plane's climb.
  LimitsAndClimb(blocked, held, pitchTarget);

  // 13. The plane holds its pitch once the conversion has finished.
  if (isPlane && !cor_SleighConverter.Running()) PlaneAttitude(pitchTarget, dt);

  // 14. Snow dust from the runners.
  SpawnDust(t);

  // 15. Rolling backwards ends the run, once the start is behind.
  if (body->velocity().x < 0 && g.gameState == State::game && t - g.startLevelTime > kBackwardsGrace)
    Crash("backwards");
}

void Player::SettleFigure(float dt) {
  Object* fig = character.get();
  if (!fig) return;
  const Vec3 p = fig->localPosition();
  fig->SetLocalPosition(p + (charPosSleigh - p) * Sys::Clamp01(kSettleRate * dt));
  fig->SetLocalRotation(NlerpToZero(fig->localRotation(), kSettleTurnRate * dt));
}

void Player::LimitsAndClimb(bool blocked, bool held, float& pitchTarget) {
  Rigidbody& body = *rb;
  const Vec2 v = body.velocity();
  const float vx = std::min(v.x, maxSpeed);
  float vy = v.y;
  const Vec3 pos = gameObject().position();
  const float ceiling = kCeiling + pos.x * Globals::Of(scene()).roadSlope;
  body.linearDamping = 0;
  if (!blocked && held && isPlane) {
    body.AddForce({0, kClimbForce});
    body.SetAngularVelocity(0);
    pitchTarget = kClimbPitch;
  }
  if (pos.y > ceiling && body.velocity().y > 0) {
    gameObject().SetPosition({pos.x, ceiling, pos.z});
    vy = 0;
  }
  body.SetVelocity({vx, vy});
}

void Player::PlaneAttitude(float pitchTarget, float dt) {
  planePitch = Sys::Lerp(planePitch, pitchTarget, kPitchRate * dt);
  if (Sleigh* s = sleigh.get(); s && s->aSrc)
    s->aSrc->SetPitch(kEnginePitch + Sys::Lerp(0, kEnginePitchRise, kEnginePitchPerDegree * std::fabs(pitchTarget)));
  gameObject().SetRotation(planePitch);
}

void Player::SpawnDust(float t) {
  Globals& g = Globals::Of(scene());
  Rigidbody& body = *rb;
  const Vec2 v = body.velocity();
  const float speed = v.Length();
  if (!(isGrounded && isOnTheRoad && speed > kDustMinSpeed && t > dustParticleTimer)) return;
  const Data* data = g.data.get();
  if (!g.currentLevel || !data || !data->pfb_DustTrailParticle) return;
  const float s = speed / kDustFullSpeed;
  DustTrailParticle* particle = &TakeDustPuff(data->pfb_DustTrailParticle);
  Object* puff = &particle->gameObject();
  const Vec3 p = gameObject().position();
  const float x = p.x + scene().random().Range(-kDustSpread, kDustSpread);
  puff->SetPosition({x, p.y, kDustZ});
  const Vec2 probe{x, p.y + kDustProbeHeight};
  if (RaycastHit hit = Physics2D::Raycast(scene(), probe, {0, -1}, kDustProbeLength, Layers::kGroundMask))
    puff->SetPosition({hit.point.x, hit.point.y - kDustBelowSurface, kDustZ});
  particle->velocity.y = Sys::Lerp(kDustRise, scene().random().Range(kDustMinRise, kDustMaxRise), s);
  particle->velocity.x = Sys::Lerp(0, scene().random().Range(0.0f, kDustCarry * v.x), s);
  if (Object* container = g.playerDustTrailContainer.get()) puff->SetParent(container);
  particle->Launch();
  dustParticleTimer = t + Sys::Lerp(kDustSlowInterval, kDustFastInterval, s);
}

DustTrailParticle& Player::TakeDustPuff(const Template& puffTemplate) {
  // Puffs go with their level's container when the level is rebuilt.
  std::erase_if(dustPuffs_, [](const Ref<DustTrailParticle>& p) { return !p; });
  for (const Ref<DustTrailParticle>& p : dustPuffs_) {
    Object& o = p->gameObject();
    if (o.activeSelf() || o.IsDestroying()) continue;
    o.SetActive(true);
    return *p.get();
  }
  Object* puff = scene().Instantiate(puffTemplate);
  auto* particle = puff->GetComponent<DustTrailParticle>();
  SLEDRUN_CHECK(particle, "the dust puff's template carries a DustTrailParticle");
  dustPuffs_.emplace_back(particle);
  return *particle;
}

void Player::FillDustPool() {
  Globals& g = Globals::Of(scene());
  Object* container = g.playerDustTrailContainer.get();
  dustPoolFilled_ = true;
  if (!container || !g.data || !g.data->pfb_DustTrailParticle) return;
  // The container holds only dust: a rider before this one on the same level made it, and it is ours now.
  dustPuffs_.clear();
  dustPuffs_.reserve(kDustPuffsMade);
  for (size_t i = 0; i < container->ChildCount(); ++i)
    if (auto* p = container->Child(i)->GetComponent<DustTrailParticle>()) dustPuffs_.emplace_back(p);
  while (dustPuffs_.size() < kDustPuffsMade) {
    Object* puff = scene().Instantiate(g.data->pfb_DustTrailParticle, container);
    puff->SetActive(false);
    auto* particle = puff->GetComponent<DustTrailParticle>();
    SLEDRUN_CHECK(particle, "the dust puff's template carries a DustTrailParticle");
    dustPuffs_.emplace_back(particle);
  }
}

void Player::LateUpdate() {
  if (!characterRenderer) {
    if (Object* fig = character.get()) characterRenderer = fig->GetComponent<Drawable>();
  }
  Drawable* r = characterRenderer.get();
  Object* seatObject = sleigh ? &sleigh->gameObject() : &gameObject();
  if (!r) return;
  if (!characterPropertyBlock) characterPropertyBlock.emplace();
  r->GetPropertyBlock(*characterPropertyBlock);
  // The plane lies in the seat and faces down: what of the figure is below the seat is inside the sled.
  const Vec2 n = -seatObject->up();
  const Vec3 q = seatObject->TransformPoint({0, kSeatHeight, 0});
  const float d = -(n.x * q.x + n.y * q.y);
  characterPropertyBlock->SetVector("_Plane", {n.x, n.y, 0, d});
  r->SetPropertyBlock(*characterPropertyBlock);
}

void Player::Crash(const char* cause) {
  Globals& g = Globals::Of(scene());
  Emit("crash", cause);
  if (g.gameState == State::game) g.Run().OnRiderCrashed();
}

void Player::Emit(const char* ev, const char* cause) const {
  EventLog* events = scene().services().events;
  if (!events || !events->enabled()) return;
  const Vec3 p = gameObject().position();
  EventLog::Line line(ev);
  line.Num("x", p.x).Num("y", p.y);
  if (cause) line.Str("cause", cause);
  events->Emit(line);
}

}  // namespace sledrun
