// Player: the rider, a sled with a figure on one physics body. It turns the pointer into jumps and
// spins, caps speed and height, detects crashes and rolling backwards, throws snow dust, bobs the
// figure on landings and clips the figure at the sled's seat.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/drawable.h"
#include "platform/engine/object.h"
#include "platform/engine/property_block.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene.h"
#include "platform/engine/sequence.h"
#include "util/sys.h"
#include "util/vec.h"

namespace sledrun {

class Image;

class PhysSound;
class FuelIndicator;
class Ragdoll;
class Rigidbody;
class Sleigh;

class DustTrailParticle;

class Player : public Component {
 public:
  // Tags the rules below read.
  static constexpr const char* kCharacterTag = "Character";
  static constexpr const char* kSleighTag = "Sleigh";
  // The forward speed cap and the jump backlash a rider starts with.
  static constexpr float kMaxSpeed = 23;
  static constexpr float kJumpBacklash = 0.25f;
  // A flight lasts this long after its conversion, which is the fuel's duration.
  static constexpr float kFlightTime = 15;

  std::string charName;
  Rgba charNameColor{1, 1, 1, 1};
  bool locked = false;
  Ref<Image> lockIcon;  // the menu's padlock over the rider; set by whoever places the rider
  Ref<Rigidbody> rb;
  Ref<Object> character;  // the figure on the sled
  Ref<PhysSound> physSound;
  Ref<Ragdoll> ragdoll;
  Vec3 charPosSleigh;
  Vec3 charPosPlane;
  Ref<Sleigh> sleigh;
  Ref<FuelIndicator> fuelIndicator;
  Ref<Object> collidersGame;
  Ref<Object> collidersCrash;
  Ref<Object> collidersPlane;
  Vec3 startPos;
  float maxSpeed = kMaxSpeed;  // forward (+x) speed cap; backwards is not capped
  bool jumpFlag = false;
  bool isGrounded = false;
  bool isPlane = false;
  bool isOnTheRoad = false;
  float planePitch = 0;
  SequenceHandle cor_SleighConverter;
  SequenceHandle cor_DeceleratePlane;
  Ref<Drawable> characterRenderer;
  std::optional<PropertyBlock> characterPropertyBlock;
  Vec2 oldVelocity;
  Vec2 lastVelocity;    // at the latest physics step
  float lastTorque = 0;  // angular velocity at the latest physics step, degrees per second
  bool preJumpFlag = false;
  float preJumpTimer = 0;
  bool pastJumpFlag = false;
  float pastJumpTimer = 0;
  float planeStartTime = 0;
  float dustParticleTimer = 0;
  float jumpBacklash = kJumpBacklash;  // each jump window lasts half of it
  float jumpTime = 0;

  // Jump: up by a fixed impulse at once, whatever the sled's angle.
  void Jump();
  // The plane pickup's effect: the sled becomes a plane that settles to its cruising speed. A plane
  // already flying is left as it is (its fuel is not refilled).
  void ConvertToPlane();
  // The conversion, 1 to the plane and 0 back to the sled, from wherever the vehicle is now.
  Sequence ConvertToPlane_Coroutine(int state);
  // The horizontal speed goes linearly to destSpeed over the settling time.
  Sequence DeceleratePlane(float destSpeed);
  // Puts the rider at startPos, on the ground and named "Player".
  void Reset();
  // The crash: hides the figure and throws the ragdoll off with this impulse and torque.
  void EjectRagdoll(Vec2 force, float torque);
  // The locked look: a darkened rider and sled under the padlock. Unlocking brightens them at once and
  // bursts the padlock: it grows eightfold and fades out in 0.4 s.
  void Lock();
  void UnLock();
  // The locked flag and the darkened (or own) colours alone, without the padlock.
  void SetLockedLook(bool isLocked);
  Sequence UnLockCoroutine();

  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void LateUpdate() override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnCollisionExit(const Collision& collision) override;

 private:
  // A turn about z taken towards none by t (0..1), as a normalised quaternion blend takes it.
  static float NlerpToZero(float degrees, float t);
  // How long a tap before landing or a tap after leaving the ground still jumps.
  float JumpWindow() const { return 0.5f * jumpBacklash; }
  void SettleFigure(float dt);
  void LimitsAndClimb(bool blocked, bool held, float& pitchTarget);
  void PlaneAttitude(float pitchTarget, float dt);
  void SpawnDust(float t);
  // A puff to throw: a landed one again, or a new one when every puff is still in the air.
  DustTrailParticle& TakeDustPuff(const Template& puffTemplate);
  // Makes the level's dust up front, switched off, so that a ride throws puffs without making any.
  void FillDustPool();
  bool dustPoolFilled_ = false;
  // Ends the flight: the plane turns back into the sled.
  void LandPlane();
  // Ends the run, if it is running; reports the crash and its cause to the event stream.
  void Crash(const char* cause);
  void Emit(const char* ev, const char* cause = nullptr) const;

  std::vector<UiRect> blockerRects_;  // the frame's blockers, its room kept from frame to frame
  // Every puff of this level (made as the ride starts, or when all were in the air); a landed puff is
  // switched off and waits here to be thrown again.
  std::vector<Ref<DustTrailParticle>> dustPuffs_;
};

}  // namespace sledrun
