// UI_LabelInfo: a short-lived message. It appears at once, stays its duration and fades out over a
// second, then switches itself off.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace sledrun {

class CanvasGroup;

class UI_LabelInfo : public Component {
 public:
  Ref<CanvasGroup> canvasGroup;  // set by the scene author
  float startTime = 0;
  float duration = 0;

  // (Re)starts the message; the caller activates its object first.
  void Init();

  void Update() override;
};

}  // namespace sledrun
