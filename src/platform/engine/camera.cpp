// The orthographic projection between world and screen, and the scene's list of cameras.
#include "platform/engine/camera.h"

#include <algorithm>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_registry.h"
#include "platform/rendering.h"

namespace sledrun {
namespace {

// Converts points between world units and screen pixels around the camera's position, and picks a
// scene's main camera from the registry that Awake adds to and the destructor removes from. Both
// conversions share pixelSize and ViewHalfHeight, so in x and y one undoes the other.
constexpr Vec2 kDefaultScreen{1280, 720};

}  // namespace

Camera::~Camera() {
  if (registeredIn_) SceneRegistry<Camera>::Remove(*registeredIn_, this);
}

void Camera::Awake() {
  registeredIn_ = &scene();
  SceneRegistry<Camera>::Add(*registeredIn_, this);
}

Camera* Camera::Main(const Scene& scene) {
  Camera* first = nullptr;
  for (Camera* c : SceneRegistry<Camera>::All(scene)) {
    if (!c->IsActiveAndEnabled() || c->gameObject().IsDestroying()) continue;
    if (c->gameObject().tag == "MainCamera") return c;
    // Only a fallback: a tagged camera later in the list still wins.
    if (!first) first = c;
  }
  return first;
}

Vec2 Camera::pixelSize() const {
  Renderer* r = scene().services().renderer;
  const Vec2 s = r ? r->ScreenSize() : kDefaultScreen;
  // At least one pixel each way, so aspect and ScreenToWorldPoint never divide by zero.
  return {std::max(1.0f, s.x), std::max(1.0f, s.y)};
}

float Camera::aspect() const {
  const Vec2 s = pixelSize();
  return s.x / s.y;
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec2 px = pixelSize();
  const Vec3 c = gameObject().position();
  // 720 pixels over a half height of 5 give 72 pixels per unit.
  const float k = px.y / (2 * ViewHalfHeight());  // pixels per world unit
  return {(world.x - c.x) * k + px.x * 0.5f, (world.y - c.y) * k + px.y * 0.5f};
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen, float z) const {
  const Vec2 px = pixelSize();
  const Vec3 c = gameObject().position();
  const float k = (2 * ViewHalfHeight()) / px.y;  // world units per pixel
  return {c.x + (screen.x - px.x * 0.5f) * k, c.y + (screen.y - px.y * 0.5f) * k, z};
}

}  // namespace sledrun
