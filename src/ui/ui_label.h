// UI_Label: an interface element that slides, scales and fades between a shown and a hidden pose, and
// optionally cross-fades a second element that stands in for it while it is hidden.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "util/vec.h"

namespace sledrun {

class CanvasGroup;
class RectTransform;

class UI_Label : public Component {
 public:
  bool isHided = false;
  Vec2 showedPosition, showedScale{1, 1};
  float showedAlpha = 1;
  Vec2 hidedPosition, hidedScale{1, 1};
  float hidedAlpha = 0;
  Ref<CanvasGroup> otherCanvas;  // visible exactly while this label is hidden; may be empty
  Vec2 targetPosition, targetScale{1, 1};
  float targetAlpha = 1;
  Ref<RectTransform> rectTransform;
  Ref<CanvasGroup> canvasGroup;

  // Toggles between the poses, each toggle animating from the opposite pose.
  void ShowHide();
  void HideImmediately();
  // Takes the element's present position, scale and opacity as the shown (true) or hidden pose.
  void SetState(bool isShowed);

  void Start() override;
  void Update() override;

 private:
  void FetchReferences();
  void Snap(Vec2 position, Vec2 scale, float alpha);
};

}  // namespace sledrun
