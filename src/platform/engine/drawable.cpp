// The scene's list of renderers, and the pose a renderer is drawn at.
#include "platform/engine/drawable.h"

#include <algorithm>

#include "platform/engine/render_pose.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_registry.h"

namespace sledrun {

Drawable::~Drawable() {
  // Null when the renderer never woke, in which case no list holds it.
  if (registeredIn_) SceneRegistry<Drawable>::Remove(*registeredIn_, this);
}

void Drawable::Awake() {
  registeredIn_ = &scene();
  SceneRegistry<Drawable>::Add(*registeredIn_, this);
}

const std::vector<Drawable*>& Drawable::All(const Scene& scene) {
  return SceneRegistry<Drawable>::All(scene);
}

Affine Drawable::RenderMatrix(float alpha) const {
  const Object& self = gameObject();
  // Asking for the pose of every frame would otherwise repeat the body search each time.
  if (!bodyResolved_ || bodyParent_ != self.parent()) {
    body_ = FindPoseBody(self);
    bodyParent_ = self.parent();
    bodyResolved_ = true;
  }
  Affine pose;
  const Object* bodyObject = nullptr;
  if (!InterpolatedPose(body_, alpha, bodyObject, pose)) return self.WorldMatrix();
  if (bodyObject == &self) return pose;
  // Undoing the body object's world matrix leaves the renderer's placement relative to it, which
  // the interpolated pose then carries. With the body object at x = 10, its pose at 9.5 and the
  // renderer at 12, it is drawn at 11.5.
  return pose * bodyObject->WorldMatrix().Inverse() * self.WorldMatrix();
}

}  // namespace sledrun
