// Hit testing from the topmost element down, and press-release pairs turned into clicks.
#include "platform/engine/ui_router.h"

#include "platform/engine/button.h"
#include "platform/engine/canvas.h"
#include "platform/engine/graphic.h"
#include "platform/engine/rect_transform.h"

namespace sledrun {
namespace {

// What cannot be seen cannot be tapped.
constexpr float kInvisibleAlpha = 0.001f;

bool CatchesPointer(const Object& o) {
  bool catches = false;
  o.ForEachComponent<Graphic>([&](const Graphic* g) { catches = catches || (g->enabled && g->raycastTarget); });
  o.ForEachComponent<Button>([&](const Button* b) { catches = catches || b->enabled; });
  return catches;
}

}  // namespace

Button* UiRouter::ControlAt(Vec2 screen) const {
  // The last element drawn under the point is the topmost one.
  Object* top = nullptr;
  canvas_.Visit([&](Object& o, const GroupState& group) {
    if (!group.blocksRaycasts || group.alpha <= kInvisibleAlpha) return;
    const auto* rt = o.GetComponent<RectTransform>();
    if (rt && CatchesPointer(o) && rt->ContainsScreenPoint(screen)) top = &o;
  });
  for (Object* o = top; o && !o->GetComponent<Canvas>(); o = o->parent()) {
    if (auto* b = o->GetComponent<Button>(); b && b->enabled) return b->IsInteractable() ? b : nullptr;
  }
  return nullptr;
}

void UiRouter::Press(Button* b) {
  held_ = b;
  captured_ = b != nullptr;
  if (b) b->pressed_ = true;
}

void UiRouter::Release(Vec2 at, bool anywhere) {
  Button* b = held_.get();
  held_.reset();
  if (captured_) releaseRouted_ = true;  // also when the control went away while held
  if (!b) return;
  b->pressed_ = false;
  if (anywhere ? b->IsInteractable() : ControlAt(at) == b) b->Click();
}

void UiRouter::Route(const PointerState& p, Button* focused) {
  if (releaseRouted_) {
    captured_ = false;
    releaseRouted_ = false;
  }
  Button* target = p.fromButton ? (focused && focused->IsInteractable() ? focused : nullptr) : nullptr;
  if (p.pressed && !p.fromButton) target = ControlAt(p.position);
  // Both in one frame: a quick tap, or (when the pointer is down again at the end) a release then a press.
  if (p.pressed && p.released && p.held) {
    Release(p.position, p.fromButton);
    Press(target);
  } else {
    if (p.pressed) Press(target);
    if (p.released) Release(p.position, p.fromButton);
  }
  // While held, the control looks pressed only with the pointer over it (a button's press: throughout).
  if (Button* b = held_.get(); b && p.held) b->pressed_ = p.fromButton || ControlAt(p.position) == b;
}

}  // namespace sledrun
