// The camera's follow, speed zoom, menu sway and backdrop stretch.
#include "camera/camera_controller.h"

#include <algorithm>
#include <cmath>

#include "core/globals.h"
#include "core/state.h"
#include "platform/engine/camera.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/scene.h"
#include "util/perlin.h"
#include "util/sys.h"

namespace sledrun {
namespace {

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
  const float t = static_cast<float>(time().time);
  const float sx = Perlin(0.1f * t, 0), sy = Perlin(0, 0.1f * t);
  menuPos = {targetStartPos.x + 0.3f * (sx - 0.5f), targetStartPos.y + 1.2f + 0.3f * (sy - 0.5f), targetStartPos.z - 11};
  gameObject().SetPosition(menuPos);
}

void CameraController::Update() {
  Rigidbody* t = target.get();
  if (!t || !camera_) return;
  const float dt = time().deltaTime;
  const State state = Globals::Of(scene()).gameState;

  if (state == State::game || state == State::finish) {
    const Vec2 tp = t->position();
    const Vec2 v = t->velocity();
    Vec3 p = gameObject().position();
    // dt * 60 keeps the per-second closing rate of a 60 fps frame at any frame rate.
    p.x += ((tp.x - p.x) + 0.8f * v.x) / 35 * (dt * 60);
    p.y += ((tp.y - p.y) + 2 + 0.3f * std::min(v.y, 0.0f)) / 10 * (dt * 60);
    gameObject().SetPosition(p);
    oldZoom = camera_->orthographicSize;
    newZoom = std::fabs(0.25f * v.x) + 5;
    camera_->orthographicSize = std::min(Sys::Lerp(oldZoom, newZoom, 2 * dt), kMaxZoom);
  }

  const float now = static_cast<float>(time().time);
  const float sx = (Perlin(0.1f * now, 0) - 0.5f) * 0.2f;
  const float sy = (Perlin(0, 0.1f * now) - 0.5f) * 0.2f;
  menuPos = {targetStartPos.x + sx, targetStartPos.y + 1.2f + sy, targetStartPos.z - 11};

  // Between runs the view rests over the rider's start; the run-flow sequences place it otherwise.
  if (state == State::menu) gameObject().SetPosition(menuPos);
}

void CameraController::LateUpdate() {
  Object* bg = backgroundGradient.get();
  if (!bg || !camera_) return;
  const float o = camera_->orthographicSize;
  bg->SetLocalScale({2 * o * camera_->aspect() + 0.1f, 2 * o + 0.1f, 1});
}

}  // namespace sledrun
