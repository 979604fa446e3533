// The control's state, tint and click.
#include "platform/engine/button.h"

#include "platform/engine/graphic.h"
#include "platform/engine/object.h"

namespace sledrun {

bool Button::IsInteractable() const {
  if (!interactable || !IsActiveAndEnabled() || gameObject().IsDestroying()) return false;
  return CanvasGroup::StateOf(gameObject()).interactable;
}

Rgba Button::CurrentTint(const GroupState& group) const {
  if (!interactable || !group.interactable) return colors.disabledColor;
  return pressed_ ? colors.pressedColor : colors.normalColor;
}

void Button::ApplyTint(const GroupState& group) {
  Graphic* g = targetGraphic.get();
  if (!g) g = gameObject().GetComponent<Graphic>();
  if (g) g->stateTint = CurrentTint(group);
}

void Button::Click() {
  // A copy: the operation may rebind or destroy this control.
  if (std::function<void()> op = onClick) op();
}

}  // namespace sledrun
