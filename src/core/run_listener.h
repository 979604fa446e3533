// RunListener: what the subsystems tell the run. The run floor implements it, so nothing below that
// floor ever calls the run's controller; each call happens at the moment the subsystem decides it.
#pragma once

#include "core/tooltip_type.h"

namespace sledrun {

class Rigidbody;

class RunListener {
 public:
  virtual ~RunListener() = default;

  // The rider was thrown off its sled; trunk is the ragdoll's body the camera should follow now.
  virtual void OnRiderThrown(Rigidbody* trunk) = 0;
  // The rider crashed while the run was on.
  virtual void OnRiderCrashed() = 0;
  // The rider crossed the finish line while the run was on.
  virtual void OnFinishCrossed() = 0;
  // The rider took coin id of the current level; Globals::playerCoins already counts and has saved it.
  // The level marks the coin gone and the interface shows the new total.
  virtual void OnCoinTaken(int id) = 0;
  // The player earned the second chance (the rewarded advertisement was watched).
  virtual void OnSecondChanceEarned() = 0;
  // The player watched the extra-coins advertisement on the finish screen: the reward is credited.
  virtual void OnRewardedCoinsEarned() = 0;
  // A tutorial tooltip is due and its flag is already saved: the run slows to a stop and shows it.
  virtual void OnTooltipDue(TooltipType type) = 0;
  // The rider jumped on the jump lesson (its flag is saved): an open tooltip closes.
  virtual void OnLessonJump() = 0;

  // What the subsystems ask the run.
  // The rider flies the plane.
  virtual bool RiderIsPlane() const = 0;
  // A tooltip is still to come on this level (its trigger waits) or is fading in: closing waits for it.
  virtual bool TooltipComing() const = 0;

  // What the interface asks of the run.
  // Lets the launch pad's arm and the rider on it go, as the start control does.
  virtual void ReleaseRun() = 0;
  // Takes the rider off the launch pad and puts rider charID there instead, registered and followed.
  virtual void ReplaceRiderOnLaunchPad(int charID) = 0;
  // Darkens the rider on stage (a rider still for sale) or gives it back its own colours.
  virtual void ShowRiderLocked(bool locked) = 0;
};

}  // namespace sledrun
