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
  static void Add(const Scene& scene, T* item) {
    SceneRegistry& r = scene.Local<SceneRegistry>();
    // Before it is listed: a new item may live where a removed one did.
    r.Compact();
    r.items_.push_back(item);
  }
  // A level's teardown removes thousands at once, and one search of the list each was most of it: the
  // removals wait, and the list drops them all in one pass, keeping its order, when it is next read.
  static void Remove(const Scene& scene, T* item) { scene.Local<SceneRegistry>().removed_.push_back(item); }
  // Empty for a scene that has none.
  static const std::vector<T*>& All(const Scene& scene) {
    SceneRegistry& r = scene.Local<SceneRegistry>();
    r.Compact();
    return r.items_;
  }

 private:
  void Compact() {
    if (removed_.empty()) return;
    std::sort(removed_.begin(), removed_.end());
    std::erase_if(items_, [this](T* item) { return std::binary_search(removed_.begin(), removed_.end(), item); });
    removed_.clear();
  }

  std::vector<T*> items_;
  std::vector<T*> removed_;  // kept room: a steady frame's removals ask for none
};

}  // namespace sledrun
