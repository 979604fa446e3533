// The label's toggle and its approach to the target pose, by fixed rates per second of game time.
#include "ui/ui_label.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/canvas_group.h"
#include "platform/engine/object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/time.h"

namespace sledrun {
namespace {

// Moves an element between two stored poses. ShowHide flips isHided, picks the target pose and
// snaps to the opposite one; Update then steps position, scale and opacity towards the target each
// frame, and switches the object off once a hide has faded out. HideImmediately reaches the same
// end state without the animation.
constexpr float kMoveRate = 1000;  // canvas units per second
constexpr float kScaleRate = 1000;  // per second: in practice at once
constexpr float kFadeRate = 10;     // opacity per second: a full fade takes 0.1 s
constexpr float kGoneAlpha = 0.001f;

// Returns the target itself once it is within one step, so a long frame cannot overshoot.
float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

// Steps along the straight line to the target: from (0, 0) to (30, 40) the length is 50, so a step
// of 10 gives (6, 8).
Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDelta) {
  const Vec2 d = target - current;
  const float len = std::sqrt(d.x * d.x + d.y * d.y);
  if (len <= maxDelta || len == 0) return target;
  return current + d * (maxDelta / len);
}

}  // namespace

// ShowHide, HideImmediately and SetState call this themselves, so they do not depend on Start
// having run.
void UI_Label::FetchReferences() {
  rectTransform = gameObject().GetComponent<RectTransform>();
  canvasGroup = gameObject().GetComponent<CanvasGroup>();
}

void UI_Label::Start() { FetchReferences(); }

void UI_Label::Snap(Vec2 position, Vec2 scale, float alpha) {
  rectTransform->SetAnchoredPosition(position);
  gameObject().SetLocalScale({scale.x, scale.y, 0});
  canvasGroup->alpha = alpha;
}

void UI_Label::ShowHide() {
  isHided = !isHided;
  FetchReferences();
  if (isHided) {
    targetPosition = hidedPosition;
    targetScale = hidedScale;
    targetAlpha = hidedAlpha;
    Snap(showedPosition, showedScale, showedAlpha);
  } else {
    // The end of an earlier hide, or HideImmediately, has switched the object off.
    gameObject().SetActive(true);
    targetPosition = showedPosition;
    targetScale = showedScale;
    targetAlpha = showedAlpha;
    Snap(hidedPosition, hidedScale, hidedAlpha);
  }
}

void UI_Label::HideImmediately() {
  isHided = true;
  FetchReferences();
  gameObject().SetActive(false);
  // The targets are set along with the pose, so a later Update finds nothing left to move.
  targetPosition = hidedPosition;
  targetScale = hidedScale;
  targetAlpha = hidedAlpha;
  Snap(hidedPosition, hidedScale, hidedAlpha);
}

// Only records the pose: the element must already be placed, and the current target does not
// change.
void UI_Label::SetState(bool isShowed) {
  FetchReferences();
  const Vec2 position = rectTransform->anchoredPosition();
  const Vec3 s = gameObject().localScale();
  const float alpha = canvasGroup->alpha;
  if (isShowed) {
    showedPosition = position;
    showedScale = {s.x, s.y};
    showedAlpha = alpha;
  } else {
    hidedPosition = position;
    hidedScale = {s.x, s.y};
    hidedAlpha = alpha;
  }
}

void UI_Label::Update() {
  const float dt = time().deltaTime;
  RectTransform& rt = *rectTransform;
  CanvasGroup& group = *canvasGroup;
  rt.SetAnchoredPosition(MoveTowards(rt.anchoredPosition(), targetPosition, kMoveRate * dt));
  const Vec3 s = gameObject().localScale();
  const Vec2 scale = MoveTowards(Vec2{s.x, s.y}, targetScale, kScaleRate * dt);
  gameObject().SetLocalScale({scale.x, scale.y, 0});
  group.alpha = MoveTowards(group.alpha, targetAlpha, kFadeRate * dt);
  if (CanvasGroup* other = otherCanvas.get()) other->alpha = MoveTowards(other->alpha, isHided ? 1.0f : 0.0f, kFadeRate * dt);
  // Opacity alone ends a hide. A fade from 1 to 0 takes 0.1 s, in which the slide covers about 100
  // units, so a longer slide is cut short and finished by the jump below. A hidedAlpha of 0.001 or
  // more would keep the object active.
  if (isHided && group.alpha < kGoneAlpha) {
    rt.SetAnchoredPosition(targetPosition);
    gameObject().SetLocalScale({targetScale.x, targetScale.y, 0});
    gameObject().SetActive(false);
  }
}

}  // namespace sledrun
