// Level: the built level's record on the root of its template copy. Everything the build creates
// hangs under that root, so destroying it ends the level.
#pragma once

#include <vector>

#include "core/data.h"
#include "level/wave.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"

namespace sledrun {

class Background;
class FinishTrigger;
class LaunchPad;
struct PhysicsMaterial;

class Level : public Component {
 public:
  // What an obstacle on the road is; the stones, branches and stumps of a level are one shape each.
  enum class ObstacleKind { Stone, Branch, Stump, Hedgehog };
  struct Obstacle {
    ObstacleKind kind;
    Ref<Object> object;
  };

  Ref<Background> background;
  Ref<Object> coinsContainer;
  Ref<Object> stonesContainer;  // obstacles, and the ramp, stone and tooltip triggers of levels 0 and 1
  Ref<Object> cloudsContainer;
  Ref<Object> foregroundContainer;
  Ref<Object> nearBackgroundContainer;
  Ref<Object> playerDustTrailContainer;
  std::vector<Wave> waves;
  std::vector<Wave> wavesForeground;
  Ref<FinishTrigger> finishTrigger;
  Ref<LaunchPad> launchPad;
  float finishPosX = 0;
  float roadLength = 0;
  float roadLengthFull = 0;
  float slope = 0;
  std::vector<Ref<Object>> coinsArray;  // by coin id; an entry empties when its coin is taken
  std::vector<Obstacle> obstacles;      // in the order they were placed, left to right
  Ref<Object> bonusAircraft;            // the plane pickup, on levels long enough for one
  std::vector<Ref<Object>> treeTrunks;  // left to right; the forest's wood crackles near them
  // The palette the build drew, before a lesson level put its own in place; the forest's weather
  // follows the drawn one.
  const Data::Palette* drawnPalette = nullptr;
  int dayTime = 0;  // the time of day it is played at: an index of Data::paletteSet

  // Removes the launch pad and what the containers of coins, stones and clouds hold, and resets the
  // finish line; the rebuild destroys the level right after.
  void Clear();
  void Destroy();
  // The road's grip: every road wave's collider takes up material.
  void SetRoadMaterial(const std::shared_ptr<PhysicsMaterial>& material);
  // After a crash: the crashed sled and the ragdoll grind to a halt on a rougher road.
  void RoughenRoad();
  void Init() {}
};

}  // namespace sledrun
