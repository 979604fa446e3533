// CanvasGroup: the opacity and pointer flags of a panel and everything under it. Groups nest: opacities
// multiply and a flag holds only while every group above agrees, unless a group ignores its parents.
#pragma once

#include "platform/engine/component.h"

namespace sledrun {

class Object;

// What the groups above an element (and on it) say about it.
struct GroupState {
  float alpha = 1;
  bool interactable = true;    // its controls answer the pointer
  bool blocksRaycasts = true;  // its elements catch the pointer at all
};

class CanvasGroup : public Component {
 public:
  float alpha = 1;  // 0..1, multiplies the opacity of everything in the group
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // Folds this group into the state its parents give.
  GroupState Combine(const GroupState& parents) const;
  // The state of one object from the enabled groups on it and above it, up to its canvas.
  static GroupState StateOf(const Object& object);
};

}  // namespace sledrun
