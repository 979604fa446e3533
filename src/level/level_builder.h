// LevelBuilder: builds the level of a number, always the same for the same number, and stands things on
// its road. The run asks it for a level; everything it builds hangs under the level's root.
#pragma once

#include <set>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/physics2d.h"
#include "platform/engine/ref.h"
#include "platform/physics.h"
#include "level/wave.h"
#include "util/vec.h"

namespace sledrun {

class FinishTrigger;
class LaunchPad;
class Level;
class Object;
class TooltipTrigger;
class WaveGenerator;

class LevelBuilder : public Component {
 public:
  Ref<WaveGenerator> waveGenerator;    // set by the scene author
  Ref<TooltipTrigger> tooltipTrigger;  // the trigger of the first two levels, until its tooltip shows
  float raycastFix = 0;  // x offset of ground probes, so a probe never lands exactly on a vertex

  // Builds level N and makes it the run's current level (already while building, as the waves read its
  // finish line) with its palette drawn; the scene's generator is re-seeded with N first.
  Level* BuildLevel(int N);
  Object* CreateCliff(bool isLeft, Vec2 pos);
  LaunchPad* CreateLaunchPad();
  FinishTrigger* CreateFinishTrigger(float posX);
  Object* CreateWallCliff(float posX);

  // What stands on the road of levels 2 and up, each drawing from the build's seeded sequence in a fixed
  // order. The coins also scatter the clouds, and keep the coins the player took before a crash taken.
  void CreateObstacles(Object* container);
  void CreateCoins(Object* container);
  void CreateBirds(Object* container);
  // The plane pickup near posX, moved off a stone onto the road; null when the probe finds nothing.
  Object* CreateBonusAircraft(Object* container, float posX);
  void CreateCloud(Object* container, Vec2 pos);

  // The scenery, right after the road, in this order: pines on the foreground strips (children of the
  // strip they stand on), pines just behind the road where the ground is not falling away, and big
  // trunks in clusters that follow a slow noise along the level, returned left to right.
  void CreateForegroundPineTrees(const std::vector<Wave>& waves);
  void CreateNearBackgroundPineTrees(Object* container);
  std::vector<Ref<Object>> CreateTreeTrunks(Object* container);

  // How the obstacle placement asks the ground: a probe at every x and sixty around every candidate, or
  // answers kept as each obstacle goes down (a few probes for each obstacle's own extent, the ground a
  // stretch at a time, and none where no answer can change a placement). Both place the same obstacles.
  enum class SpacingCheck { Probes, KeptAnswers };
  SpacingCheck spacingCheck = SpacingCheck::KeptAnswers;

  // The straight-down ray from high above x that every placement stands things on.
  RaycastHit GroundProbe(float x, LayerMask mask) const;
  // GroundProbe of every whole x from first up to end, answered in one query of the world as it stands.
  void GroundProbes(int first, int end, LayerMask mask, std::vector<RaycastHit>& out);

 private:
  // Whether the templates of the road's content are all there; says once which are missing.
  bool HasRoadContent();
  // The content of levels that are not lessons: obstacles, coins and clouds, then birds and the plane
  // on long enough roads.
  void BuildRoadContent(Level& level);
  bool KeptAnswers() const;
  bool ObstacleNear(int x) const;
  // Probes again wherever obstacle may have changed what a probe meets, and keeps which probes meet one.
  void KeepObstacleProbes(const Object& obstacle);

  // The scenery's ground, asked once a build for every whole x the pines and trunks look at.
  void ProbeSceneryGround();
  const RaycastHit& SceneryGroundAt(int x) const;

  bool contentFaultTold_ = false;
  bool keptAnswersExact_ = true;  // false once an obstacle's extent could not be read
  std::set<int> obstacleProbes_;  // the whole x of every probe that meets an obstacle
  std::vector<Vec2> probeOrigins_;  // kept, so a rebuild asks for no new room
  std::vector<RaycastHit> sceneryProbes_;
  int sceneryProbeFirst_ = 0;
};

}  // namespace sledrun
