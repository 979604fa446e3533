// SceneRegistry<T>: the live components of one kind in a scene, in the order they woke. The scene
// knows nothing of cameras, renderers or canvases; the kinds that must be found quickly list themselves
// in a list the scene keeps for them.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/engine/scene.h"

namespace sledrun {

template <class T>
class SceneRegistry {
 public:
  static void Add(const Scene& scene, T* item) { scene.Local<SceneRegistry>().items_.push_back(item); }
  static void Remove(const Scene& scene, T* item) { std::erase(scene.Local<SceneRegistry>().items_, item); }
  // Empty for a scene that has none.
  static const std::vector<T*>& All(const Scene& scene) { return scene.Local<SceneRegistry>().items_; }

 private:
  std::vector<T*> items_;
};

}  // namespace sledrun
