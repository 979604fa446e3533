// Combining nested canvas groups.
#include "platform/engine/canvas_group.h"

#include <algorithm>
#include <vector>

#include "platform/engine/canvas.h"
#include "platform/engine/object.h"

namespace sledrun {

GroupState CanvasGroup::Combine(const GroupState& parents) const {
  const GroupState base = ignoreParentGroups ? GroupState{} : parents;
  return {base.alpha * std::clamp(alpha, 0.0f, 1.0f), base.interactable && interactable,
          base.blocksRaycasts && blocksRaycasts};
}

GroupState CanvasGroup::StateOf(const Object& object) {
  // The groups combine from the farthest down to the nearest; recursion keeps that order without a
  // list of them, since controls ask for it every frame.
  const auto* g = object.GetComponent<CanvasGroup>();
  const bool counts = g && g->enabled;
  const bool last = (counts && g->ignoreParentGroups) || object.GetComponent<Canvas>() || !object.parent();
  const GroupState above = last ? GroupState{} : StateOf(*object.parent());
  return counts ? g->Combine(above) : above;
}

}  // namespace sledrun
