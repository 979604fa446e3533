// Canvas: the root of an interface drawn over the world in screen space. Its units are those of a
// reference resolution scaled to the window, so authored positions keep their place on any screen.
// It lays its elements out, routes the pointer to its controls and draws itself into the frame's
// interface runs, over the world.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/canvas_group.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/ui_focus.h"
#include "platform/engine/ui_router.h"
#include "platform/draw_list.h"
#include "util/vec.h"

namespace sledrun {

class CanvasPainter;

class Canvas : public Component {
 public:
  ~Canvas() override;

  // The screen the layout is authored for, landscape.
  Vec2 referenceResolution{1920, 1080};
  // How the scale follows the window: 0 by width, 1 by height, between them a geometric blend. By
  // height, an anchored y keeps its fraction of the screen's height whatever the window's shape.
  float matchWidthOrHeight = 1;
  // The least room the layout needs, in canvas units: on a window too narrow (or too short) for it at
  // the matched scale, everything shrinks until it fits, so nothing is ever cut off. 0: no limit.
  Vec2 minimumSize{0, 0};

  // The renderer's drawable size in pixels (1280x720 when the scene has no renderer).
  Vec2 screenSize() const;
  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // The canvas's own rectangle in canvas units: the screen divided by the scale.
  Vec2 size() const;

  // Lays every element out for the current screen when the screen or the canvas's scale changed since
  // the last time (elements lay themselves out as they change); ForceRefresh always does.
  void Refresh();
  void ForceRefresh();

  // Whether keys and gamepad buttons work the focus on this canvas now. The game turns it off while a
  // run is ridden, where they are the tap; off, the focus is forgotten and not drawn.
  bool focusEnabled = true;

  UiRouter& router() { return router_; }
  UiFocus& focus() { return focus_; }
  // Whether a press at this screen point would go to one of this canvas's live controls.
  bool PointerOverInterface(Vec2 screen);
  // Whether the press being held (or released this frame) went to one of its controls; a press this
  // frame counts even before the canvas has routed it.
  bool PointerCaptured();

  // Visits the active objects of the canvas in drawing order (parents before children, earlier siblings
  // first) with the group state each one is under.
  template <class Fn>
  void Visit(Fn&& fn) {
    VisitTree(gameObject(), GroupState{}, fn);
  }

  // The canvases of a scene in creation order, which is also their drawing order.
  static const std::vector<Canvas*>& All(const Scene& scene);

  void Awake() override;
  void Update() override;
  // Appends the canvas's triangles to the frame's interface runs (the frame builder calls it).
  void Draw(RenderFrame& frame);

 private:
  template <class Fn>
  static void VisitTree(Object& o, const GroupState& parent, Fn& fn) {
    if (!o.activeSelf() || o.IsDestroying()) return;
    GroupState state = parent;
    if (auto* g = o.GetComponent<CanvasGroup>(); g && g->enabled) state = g->Combine(parent);
    fn(o, state);
    for (Object* child : o.children()) VisitTree(*child, state, fn);
  }
  void RoutePointer();
  void DrawFocus(CanvasPainter& painter);

  UiRouter router_{*this};
  UiFocus focus_{*this};
  const Scene* registeredIn_ = nullptr;
  bool laidOut_ = false;
  Vec2 refreshedScreen_{};
  float refreshedScale_ = 0;
  struct ScaleInputs {
    Vec2 screen{-1, -1};
    Vec2 reference;
    float match = 0;
    Vec2 minimum;
  };
  mutable ScaleInputs scaledFor_;
  mutable float scale_ = 1;
  uint64_t routedFrame_ = UINT64_MAX;
};

}  // namespace sledrun
