// The scene's list of renderers, and the pose a renderer is drawn at.
#include "platform/engine/drawable.h"

#include <algorithm>
#include <unordered_map>

#include "platform/engine/render_pose.h"
#include "platform/engine/scene.h"

namespace sledrun {
namespace {

// Scenes do not know about rendering; the renderers of each scene are listed here instead.
std::unordered_map<const Scene*, std::vector<Drawable*>>& Registry() {
  static std::unordered_map<const Scene*, std::vector<Drawable*>> registry;
  return registry;
}

}  // namespace

Drawable::~Drawable() {
  if (!registeredIn_) return;
  auto& reg = Registry();
  auto it = reg.find(registeredIn_);
  if (it == reg.end()) return;
  auto& list = it->second;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  if (list.empty()) reg.erase(it);
}

void Drawable::Awake() {
  registeredIn_ = &scene();
  Registry()[registeredIn_].push_back(this);
}

const std::vector<Drawable*>& Drawable::All(const Scene& scene) {
  static const std::vector<Drawable*> none;
  auto& reg = Registry();
  auto it = reg.find(&scene);
  return it == reg.end() ? none : it->second;
}

Affine Drawable::RenderMatrix(float alpha) const {
  const Object& self = gameObject();
  if (!bodyResolved_ || bodyParent_ != self.parent()) {
    body_ = FindPoseBody(self);
    bodyParent_ = self.parent();
    bodyResolved_ = true;
  }
  Affine pose;
  const Object* bodyObject = nullptr;
  if (!InterpolatedPose(body_, alpha, bodyObject, pose)) return self.WorldMatrix();
  if (bodyObject == &self) return pose;
  return pose * bodyObject->WorldMatrix().Inverse() * self.WorldMatrix();
}

}  // namespace sledrun
