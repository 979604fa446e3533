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
  std::vector<const CanvasGroup*> chain;  // nearest first
  for (const Object* o = &object; o; o = o->parent()) {
    if (const auto* g = o->GetComponent<CanvasGroup>(); g && g->enabled) {
      chain.push_back(g);
      if (g->ignoreParentGroups) break;
    }
    if (o->GetComponent<Canvas>()) break;
  }
  GroupState state;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) state = (*it)->Combine(state);
  return state;
}

}  // namespace sledrun
