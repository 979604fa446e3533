// The finish line: the crossing that finishes the level, and the flag until the next build.
#include "level/finish_trigger.h"

#include "core/run_listener.h"
#include "core/globals.h"
#include "core/layers.h"
#include "core/state.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/collider.h"
#include "platform/engine/time.h"

namespace sledrun {

void FinishTrigger::Start() {
  aSrc = gameObject().GetComponent<AudioSource>();
  isFinish = false;
}

void FinishTrigger::Update() {
  if (!isFinish || !flag) return;
  // The curve is read at seconds since the crossing: finished at game time 40, the flag at 41.5
  // takes the curve's value at 1.5.
  const float c = flagScaleCurve.Evaluate(static_cast<float>(time().time) - finishTime);
  flag->SetLocalScale({c, c, 1});
}

void FinishTrigger::OnTriggerEnter(Collider& other) {
  Globals& g = Globals::Of(scene());
  // Once isFinish is set, further colliders on the rider's layer stop here, so the run hears of
  // one crossing until Reset.
  if (isFinish || g.gameState != State::game || other.gameObject().layer != Layers::kRider) return;
  g.Run().OnFinishCrossed();
  isFinish = true;
  finishTime = static_cast<float>(time().time);
  if (aSrc) aSrc->Play();
}

void FinishTrigger::Reset() {
  // Clearing this also stops Update from scaling the flag, so the scale set below holds.
  isFinish = false;
  if (aSrc) aSrc->Stop();
  if (flag) flag->SetLocalScale({1, 1, 1});
}

}  // namespace sledrun
