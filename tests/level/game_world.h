// The game started through its host with the real content and Box2D physics and no renderer: what level
// tests build in.
#pragma once

#include <memory>
#include <vector>

#include "app/host.h"
#include "core/data.h"
#include "run/game_controller.h"
#include "core/globals.h"
#include "level/level.h"
#include "level/level_builder.h"
#include "platform/headless/memory_preferences.h"

namespace sledrun {

class GameWorld {
 public:
  // The start-up of a player whose saved level number is levelNum: the first frame builds it.
  explicit GameWorld(int levelNum) : host_(StoreOnlyBackends(Backend<Preferences>::Lent(&prefs_))) {
    host_.StartGame(levelNum);
    host_.Frame(0.0f);
  }

  Scene& scene() { return host_.scene(); }
  Globals& g() { return Globals::Of(scene()); }
  GameController& gc() { return *g().gameController; }
  LevelBuilder& builder() { return *gc().levelBuilder; }
  Data& data() { return *g().data; }
  Level& level() { return *g().currentLevel; }

  // The run flow's rebuild: empty and destroy the level, then build levelNum.
  Level& Rebuild(int levelNum) {
    level().Clear();
    level().Destroy();
    scene().FlushDestroyed();
    g().currentLevel = nullptr;
    g().currentLevelNum = levelNum;
    return *gc().BuildLevel();
  }

 private:
  MemoryPreferences prefs_;
  Host host_;
};

// Takes the obstacles off the road, for tests of riding an empty one.
inline void ClearObstacles(Level& level) {
  Scene& scene = level.scene();
  for (Object* o : std::vector<Object*>(level.stonesContainer->children())) scene.Destroy(o);
  scene.FlushDestroyed();
  level.obstacles.clear();
}

// The road's top edge at world x, read from the segment meshes (between two kept vertices the
// edge is straight).
inline bool RoadHeightAt(const Level& level, float x, float& y) {
  for (const Wave& w : level.waves) {
    const Object* go = w.go.get();
    for (size_t i = 0; i + 2 < w.verts.size(); i += 2) {
      const Vec3 a = go->TransformPoint(w.verts[i]), b = go->TransformPoint(w.verts[i + 2]);
      if (x >= a.x && x <= b.x) {
        y = a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
        return true;
      }
    }
  }
  return false;
}

}  // namespace sledrun
