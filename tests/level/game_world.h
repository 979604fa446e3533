// A game scene with the real content and Box2D physics and no renderer: what level tests build in.
#pragma once

#include <memory>

#include "content/game_scene.h"
#include "core/data.h"
#include "run/game_controller.h"
#include "core/globals.h"
#include "level/level.h"
#include "level/level_builder.h"
#include "platform/box2d/box2d_world.h"
#include "platform/engine/physics_system.h"
#include "platform/engine/scene.h"
#include "platform/headless/memory_preferences.h"

namespace sledrun {

class GameWorld {
 public:
  // The start-up of a player whose saved level number is levelNum: the first frame builds it.
  explicit GameWorld(int levelNum) : scene_(Services{&prefs_}), physics_(AttachBox2DPhysics(scene_)) {
    BuildGameScene(scene_);
    g().currentLevelNum = levelNum;
    scene_.Frame(0.0f);
  }
  ~GameWorld() { physics_.reset(); }

  Scene& scene() { return scene_; }
  Globals& g() { return Globals::Of(scene_); }
  GameController& gc() { return *g().gameController; }
  LevelBuilder& builder() { return *gc().levelBuilder; }
  Data& data() { return *g().data; }
  Level& level() { return *g().currentLevel; }

  // The run flow's rebuild: empty and destroy the level, then build levelNum.
  Level& Rebuild(int levelNum) {
    level().Clear();
    level().Destroy();
    scene_.FlushDestroyed();
    g().currentLevel = nullptr;
    g().currentLevelNum = levelNum;
    return *gc().BuildLevel();
  }

 private:
  MemoryPreferences prefs_;
  Scene scene_;
  std::unique_ptr<PhysicsSystem> physics_;
};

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
