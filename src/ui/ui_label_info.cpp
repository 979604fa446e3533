// The message's quick appearance, hold and fade, on game time.
#include "ui/ui_label_info.h"

#include "platform/engine/canvas_group.h"
#include "platform/engine/object.h"
#include "platform/engine/time.h"
#include "util/sys.h"

namespace sledrun {
namespace {

constexpr float kDuration = 1.5f;
constexpr float kAppearRate = 16;  // fully visible after 1/16 s
constexpr float kFadeTime = 1;

}  // namespace

void UI_LabelInfo::Init() {
  startTime = static_cast<float>(time().time);
  duration = kDuration;
}

void UI_LabelInfo::Update() {
  const float t = static_cast<float>(time().time) - startTime;
  float alpha = Sys::Clamp01(kAppearRate * t);
  if (t > duration) {
    const float u = (t - duration) / kFadeTime;
    alpha = 1 - Sys::Clamp01(u);
    if (u >= 1) gameObject().SetActive(false);
  }
  canvasGroup->alpha = alpha;
}

}  // namespace sledrun
