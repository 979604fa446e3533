// The camera's follow, speed zoom, menu sway and backdrop stretch.
#include "camera/camera_controller.h"

#include <algorithm>
#include <cmath>

#include "camera/camera_follow.h"
#include "core/globals.h"
#include "core/state.h"
#include "platform/engine/camera.h"
#include "platform/engine/canvas.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/scene.h"
#include "util/perlin.h"
#include "util/sys.h"

namespace sledrun {
namespace {

// The zoom goal: this half-height at a standstill, widened by this share of the forward speed.
constexpr float kRestZoom = 5;
constexpr float kZoomPerSpeed = 0.25f;
// The size closes on its goal at this multiple of the frame time.
constexpr float kZoomRate = 2;
// The menu view rests this far above the rider's start and this far in front of it.
constexpr float kMenuHeight = 1.2f;
constexpr float kMenuDistance = 11;
// The sway's noise is read this fast; it moves the view by up to half its amplitude either way.
constexpr float kSwayRate = 0.1f;
constexpr float kSway = 0.2f;
// The jump to the menu view lands with a wider sway than the menu then keeps.
constexpr float kSwayOnReset = 0.3f;
// The backdrop overlaps the view's edges by this much.
constexpr float kBackdropMargin = 0.1f;

Vec3 TargetPosition(const Rigidbody& rb) {
  const Vec2 p = rb.position();
  return {p.x, p.y, rb.gameObject().position().z};
}

}  // namespace

void CameraController::Awake() {
  camera_ = gameObject().GetComponent<Camera>();
  startPos = gameObject().position();
}

void CameraController::Reset() {
  if (Rigidbody* t = target.get()) targetStartPos = TargetPosition(*t);
  startPos = gameObject().position();
  if (camera_) camera_->orthographicSize = menuZoom;
}

void CameraController::ResetMenuPos() {
  if (Rigidbody* t = target.get()) targetStartPos = TargetPosition(*t);
  menuPos = MenuPosition(kSwayOnReset);
  gameObject().SetPosition(menuPos);
}

Vec3 CameraController::MenuPosition(float sway) const {
  const float t = static_cast<float>(time().time);
  const float sx = sway * (Perlin(kSwayRate * t, 0) - 0.5f);
  const float sy = sway * (Perlin(0, kSwayRate * t) - 0.5f);
  return {targetStartPos.x + sx, targetStartPos.y + kMenuHeight + sy, targetStartPos.z - kMenuDistance};
}

void CameraController::Update() {
  Rigidbody* t = target.get();
  if (!t || !camera_) return;
  const float dt = time().deltaTime;
  const State state = Globals::Of(scene()).gameState;

  if (state == State::game || state == State::finish) {
    const Vec2 v = t->velocity();
    const Vec3 at = gameObject().position();
    gameObject().SetPosition(CameraFollow::Step(at, t->position(), v, dt, CameraFollow::Mode::ride));
    oldZoom = camera_->orthographicSize;
    newZoom = std::fabs(kZoomPerSpeed * v.x) + kRestZoom;
    camera_->orthographicSize = std::min(Sys::Lerp(oldZoom, newZoom, kZoomRate * dt), kMaxZoom);
  }

  menuPos = MenuPosition(kSway);

  // Between runs the view rests over the rider's start; the run-flow sequences place it otherwise.
  if (state == State::menu) {
    gameObject().SetPosition(menuPos);
    CounterSway();
  }
}

void CameraController::CounterSway() {
  RectTransform* container = playerButtons_Container.get();
  if (!container) return;
  const Canvas* canvas = container->canvas();
  if (!canvas) return;
  // The sway moves the rider on screen by the opposite of the camera's offset; the controls beside it
  // move with it, in canvas units per world unit. The view's real half-height: a portrait screen's view
  // is widened beyond the orthographic size.
  const float k = canvas->size().y / (2 * camera_->HalfExtents().y);
  const float sx = menuPos.x - targetStartPos.x;
  const float sy = menuPos.y - targetStartPos.y - kMenuHeight;
  container->SetAnchoredPosition({-sx * k, -sy * k});
}

void CameraController::LateUpdate() { FitBackdrop(); }

void CameraController::FitBackdrop() {
  Object* bg = backgroundGradient.get();
  if (!bg || !camera_) return;
  const Vec2 half = camera_->HalfExtents();
  bg->SetLocalScale({2 * half.x + kBackdropMargin, 2 * half.y + kBackdropMargin, 1});
}

}  // namespace sledrun
