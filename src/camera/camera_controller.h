// CameraController: on the main camera. In a run it follows the rider with a lag and a look-ahead and
// zooms out with speed; on the main screen it rests over the rider with a slow sway; and it stretches
// the sky backdrop over the view every frame.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"
#include "util/vec.h"

namespace sledrun {

class Camera;
class RectTransform;
class Rigidbody;

class CameraController : public Component {
 public:
  Ref<Rigidbody> target;  // the rider's body, or the ragdoll's after a crash; nothing moves without one
  Ref<Object> backgroundGradient;
  // The menu's rider-selection controls; set by the scene author. May be empty (no interface).
  Ref<RectTransform> playerButtons_Container;
  float oldZoom = 0;
  float newZoom = 6;
  Vec3 startPos;
  Vec3 menuPos;
  float menuZoom = 4;
  Vec3 targetStartPos;

  // The orthographic size never goes beyond this while following.
  static constexpr float kMaxZoom = 8.5f;

  // The target's position becomes the menu's reference and the camera's the start; size menuZoom.
  void Reset();
  // Re-bases the menu position on the target and jumps the camera there.
  void ResetMenuPos();

  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  // Stretches the sky under the camera over the whole view, a hair beyond its edges.
  void FitBackdrop();

 private:
  // Over the target's start, swayed by slow noise of this amplitude at the current game time.
  Vec3 MenuPosition(float sway) const;
  // Keeps the rider-selection controls in their place beside the swaying rider.
  void CounterSway();

  Camera* camera_ = nullptr;  // on the same object
};

}  // namespace sledrun
