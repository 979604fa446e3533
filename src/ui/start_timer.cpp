// The countdown on game time, and the release through the run.
#include "ui/start_timer.h"

#include <cmath>
#include <string>

#include "core/globals.h"
#include "core/run_listener.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"
#include "platform/engine/text.h"
#include "platform/engine/time.h"

namespace sledrun {
namespace {

// Waits, writes the count into the label each frame, then releases the run and destroys its own
// object. startTime serves twice, first for the wait and then for the count, with startFlag
// telling which.
constexpr float kWait = 1;
constexpr int kCount = 3;

}  // namespace

void StartTimer::Start() {
  startFlag = false;
  startTime = static_cast<float>(time().time);
}

void StartTimer::Update() {
  const float now = static_cast<float>(time().time);
  if (!startFlag && now - startTime > kWait) {
    startFlag = true;
    startTime = now;
  }
  if (!startFlag) return;
  const float e = now - startTime;
  if (e < kCount) {
    // Rounding down keeps each number up for a second: 0.4 s gives 3, 1.5 s gives 2, 2.9 s gives
    // 1.
    txt_LevelName->text = std::to_string(kCount - static_cast<int>(std::floor(e)));
    return;
  }
  Globals::Of(scene()).Run().ReleaseRun();
  scene().Destroy(&gameObject());
}

}  // namespace sledrun
