// RectTransform: where an interface element sits — anchors in its parent's rectangle, a pivot, an anchored
// position and a size delta, in canvas units. It keeps its object's local position in step, so the
// object's world position is the pivot in screen pixels and its local scale is the element's scale.
#pragma once

#include "platform/engine/component.h"
#include "util/sys.h"
#include "util/vec.h"

namespace sledrun {

class Canvas;

class RectTransform : public Component {
 public:
  // Anchors are fractions of the parent's rectangle, (0,0) its bottom-left and (1,1) its top-right. A
  // setter moves the object (and the children whose anchors depend on this one) at once.
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max);
  // The point of the own rectangle that sits at the anchored position: (0.5, 0.5) its centre.
  Vec2 pivot() const { return pivot_; }
  void SetPivot(Vec2 v);
  // The pivot's offset from the anchor reference point (the anchors' rectangle interpolated at the pivot).
  Vec2 anchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(Vec2 v);
  // The own size less the anchors' rectangle: with both anchors at one point it is the size itself.
  Vec2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vec2 v);

  // The own rectangle's width and height in own units (canvas units before any scale).
  Vec2 size() const;
  // The own rectangle in own local units, the pivot at the origin.
  Vec2 rectMin() const;
  Vec2 rectMax() const;

  // Screen pixels, origin bottom-left, y up (as pointer positions). The layout is read as it stands: a
  // canvas refreshes it once a frame and whenever the screen changes size.
  Vec2 LocalToScreen(Vec2 local) const;
  Vec2 ScreenToLocal(Vec2 screen) const;
  bool ContainsScreenPoint(Vec2 screen) const;
  // The axis-aligned box around the four corners: centre and full size, as Sys::UIIntersects reads them.
  UiRect ScreenRect() const;

  // The canvas this element belongs to (the nearest one above it); null when not under one.
  Canvas* canvas() const;

  // Puts the object where its anchors say in its parent's current rectangle; the children follow.
  void Apply();
  // The same, with the parent's rectangle (its lower-left corner and size, in its own units) handed
  // down by a parent that has just laid itself out.
  void Apply(Vec2 parentMin, Vec2 parentSize);

  void Awake() override { Apply(); }
  void OnTransformParentChanged() override { Apply(); }

 private:
  void ParentRect(Vec2& min, Vec2& size) const;
  Vec2 LiveSize() const;

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_{};
  Vec2 sizeDelta_{100, 100};
  // The own size as of the last layout, which every change of this element, its parents or the
  // screen lays out again; until the first, the size is worked out from the parents.
  Vec2 size_{};
  bool laidOut_ = false;
};

}  // namespace sledrun
