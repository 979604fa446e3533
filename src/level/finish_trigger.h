// FinishTrigger: the finish line's trigger area, flag and sound. It fires at most once per build of a
// level; the level's Clear makes it ready again.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"
#include "util/response_curve.h"

namespace sledrun {

class AudioSource;

class FinishTrigger : public Component {
 public:
  Ref<Object> main;               // the part the level builder parents to the level
  Ref<Object> flag;               // scaled after the finish
  ResponseCurve flagScaleCurve;   // the flag's scale by seconds since the finish
  Ref<AudioSource> aSrc;          // the finish sound, on the same object
  bool isFinish = false;          // the line was crossed on this build
  float finishTime = 0;           // game time of the crossing

  void Start() override;
  void Update() override;
  // Anything on the rider's layer crossing in a running game finishes the level.
  void OnTriggerEnter(Collider& other) override;
  // Ready for another crossing: silent, the flag back at its authored size.
  void Reset();
};

}  // namespace sledrun
