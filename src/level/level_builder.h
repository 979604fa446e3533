// LevelBuilder: builds the level of a number, always the same for the same number, and stands things on
// its road. The run asks it for a level; everything it builds hangs under the level's root.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/physics2d.h"
#include "platform/engine/ref.h"
#include "platform/physics.h"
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

  // The straight-down ray from high above x that every placement stands things on.
  RaycastHit GroundProbe(float x, LayerMask mask) const;
};

}  // namespace sledrun
