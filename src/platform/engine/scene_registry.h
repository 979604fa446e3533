// SceneRegistry<T>: the live components of one kind in each scene, in the order they woke. The scene
// knows nothing of cameras, renderers or canvases; the kinds that must be found quickly list themselves.
#pragma once

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace sledrun {

class Scene;

template <class T>
class SceneRegistry {
 public:
  static void Add(const Scene& scene, T* item) { Map()[&scene].push_back(item); }

  static void Remove(const Scene& scene, T* item) {
    auto& map = Map();
    auto it = map.find(&scene);
    if (it == map.end()) return;
    std::erase(it->second, item);
    if (it->second.empty()) map.erase(it);
  }

  // Empty for a scene that has none.
  static const std::vector<T*>& All(const Scene& scene) {
    static const std::vector<T*> none;
    const auto& map = Map();
    auto it = map.find(&scene);
    return it == map.end() ? none : it->second;
  }

 private:
  static std::unordered_map<const Scene*, std::vector<T*>>& Map() {
    static std::unordered_map<const Scene*, std::vector<T*>> map;
    return map;
  }
};

}  // namespace sledrun
