// The finish line between a crossing and the next build.
#include "core/finish_trigger.h"

#include "platform/engine/audio_source.h"
#include "platform/engine/time.h"

namespace sledrun {

void FinishTrigger::Start() {
  aSrc = gameObject().GetComponent<AudioSource>();
  isFinish = false;
}

void FinishTrigger::Update() {
  if (!isFinish || !flag) return;
  const float c = flagScaleCurve.Evaluate(static_cast<float>(time().time) - finishTime);
  flag->SetLocalScale({c, c, 1});
}

void FinishTrigger::Reset() {
  isFinish = false;
  if (aSrc) aSrc->Stop();
  if (flag) flag->SetLocalScale({1, 1, 1});
}

}  // namespace sledrun
