// The rider's crash (the ragdoll thrown off, the road made rough, the crash colliders) and the
// locked look of riders not yet bought.
#include <memory>

#include "core/globals.h"
#include "core/run_listener.h"
#include "platform/engine/collider.h"
#include "platform/engine/edge_collider.h"
#include "platform/engine/image.h"
#include "platform/engine/material.h"
#include "platform/engine/physics_material.h"
#include "platform/engine/rigidbody.h"
#include "player/player.h"
#include "player/ragdoll.h"
#include "player/sleigh.h"
#include "util/sys.h"

namespace sledrun {
namespace {

// The thrown ragdoll's trunk balances here, and the ragdoll flies at this depth, just behind the sled.
constexpr Vec2 kTrunkCentreOfMass{0, 0.5f};
constexpr float kRagdollZ = 1.2f;
// The riderless sled's centre of mass.
constexpr Vec2 kEmptySledCentreOfMass{0, 0.14f};
constexpr Rgba kLockedShade{0.3f, 0.3f, 0.3f, 1};
constexpr Rgba kUnlockedShade{1, 1, 1, 1};
constexpr float kUnlockBurstTime = 0.4f;  // seconds of the padlock's burst
constexpr float kUnlockBurstScale = 8;    // the padlock's size at its end, times its own

// The figure's own shared material and the sled's.
std::shared_ptr<Material> FigureMaterial(const Player& p) {
  if (Object* fig = p.character.get())
    if (auto* d = fig->GetComponent<Drawable>()) return d->sharedMaterial;
  return nullptr;
}

std::shared_ptr<Material> SleighMaterial(const Player& p) {
  if (Sleigh* s = p.sleigh.get())
    if (auto* d = s->gameObject().GetComponent<Drawable>()) return d->sharedMaterial;
  return nullptr;
}

}  // namespace

void Player::EjectRagdoll(Vec2 force, float torque) {
  Ragdoll* doll = ragdoll.get();
  Object* fig = character.get();
  if (!doll || !fig) return;
  fig->SetActive(false);
  Object& dollObject = doll->gameObject();
  dollObject.SetActive(true);

  Rigidbody* trunk = doll->rb_Body.get();
  if (trunk) trunk->SetCenterOfMass(kTrunkCentreOfMass);

  dollObject.SetParent(nullptr, true);
  const Vec3 at = fig->position();
  dollObject.SetPosition({at.x, at.y, kRagdollZ});
  dollObject.SetRotation(fig->rotation());

  if (trunk) {
    trunk->AddForce(force, ForceMode::Impulse);
    trunk->AddTorque(torque);
  }
  if (Rigidbody* body = rb.get()) body->SetCenterOfMass(kEmptySledCentreOfMass);

  // The run hands the camera to the ragdoll and roughens the road, so both come to a halt.
  Globals::Of(scene()).Run().OnRiderThrown(trunk);

  if (Object* o = collidersGame.get()) o->SetActive(false);
  if (Object* o = collidersCrash.get()) o->SetActive(true);
  // A plane's wreck turns back into the sled, with the crash colliders alone.
  if (isPlane || cor_SleighConverter.Running()) {
    if (Object* o = collidersPlane.get()) o->SetActive(false);
    cor_DeceleratePlane.Stop();
    LandPlane();
  }
}

void Player::SetLockedLook(bool isLocked) {
  locked = isLocked;
  const Rgba shade = isLocked ? kLockedShade : kUnlockedShade;
  if (auto m = FigureMaterial(*this)) m->SetColor("_AmbientColor", shade);
  if (auto m = SleighMaterial(*this)) m->SetColor("_Color", shade);
}

void Player::Lock() {
  SetLockedLook(true);
  lockIcon->gameObject().SetActive(true);
}

void Player::UnLock() { StartSequence(UnLockCoroutine()); }

Sequence Player::UnLockCoroutine() {
  SetLockedLook(false);
  const float startTime = static_cast<float>(time().time);
  const Ref<Image> icon = lockIcon;
  for (;;) {
    const float s = (static_cast<float>(time().time) - startTime) / kUnlockBurstTime;
    if (!icon) co_return;  // the interface went with the scene
    const float size = Sys::Lerp(1, kUnlockBurstScale, s);
    icon->gameObject().SetLocalScale({size, size, 1});
    icon->color.a = Sys::Lerp(1, 0, s);
    if (s >= 1) {
      icon->gameObject().SetActive(false);
      co_return;
    }
    co_await WaitFrame();
  }
}

}  // namespace sledrun
