// The scene-wide interface queries, over every canvas of the scene.
#include "platform/engine/interface_query.h"

#include "platform/engine/button.h"
#include "platform/engine/canvas.h"
#include "platform/engine/image.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene.h"
#include "platform/engine/text.h"

namespace sledrun {
namespace {

template <class T>
T* FindNamed(const Scene& scene, std::string_view name) {
  // The one object this lookup returns settles the answer: if it lacks a T the result is null, and
  // no other object of the same name is tried.
  const Object* o = scene.FindIncludingInactive(name);
  return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace

bool PointerOverInterface(Scene& scene, Vec2 screenPos) {
  for (Canvas* c : Canvas::All(scene))
    if (c->PointerOverInterface(screenPos)) return true;
  return false;
}

bool PointerCapturedByInterface(Scene& scene) {
  for (Canvas* c : Canvas::All(scene))
    if (c->PointerCaptured()) return true;
  return false;
}

std::vector<UiRect> ScreenRects(const std::vector<Ref<RectTransform>>& elements) {
  std::vector<UiRect> out;
  ScreenRects(elements, out);
  return out;
}

void ScreenRects(const std::vector<Ref<RectTransform>>& elements, std::vector<UiRect>& out) {
  out.clear();
  for (const Ref<RectTransform>& e : elements) {
    RectTransform* rt = e.get();
    // Skipped elements leave no gap, so an index into out need not match the index into elements.
    if (!rt || !rt->gameObject().activeInHierarchy()) continue;
    // Refreshed before the rectangle is read, so the order matters; an element without a canvas is
    // still measured, just without this step.
    if (Canvas* c = rt->canvas()) c->Refresh();
    out.push_back(rt->ScreenRect());
  }
}

bool TapCentreOf(Scene& scene, std::string_view objectName, Vec2& screenPos) {
  Object* o = scene.Find(objectName);
  if (!o) return false;
  auto* rt = o->GetComponent<RectTransform>();
  Canvas* c = rt ? rt->canvas() : nullptr;
  // Stricter than ScreenRects: the canvas must exist and be enabled too. Each failing return
  // leaves screenPos as the caller had it.
  if (!c || !c->IsActiveAndEnabled()) return false;
  c->Refresh();
  const Vec2 lo = rt->rectMin(), hi = rt->rectMax();
  // The midpoint is taken in local space and then converted, so the object's origin need not be
  // its centre: corners (-50, -20) and (150, 20) give local (50, 0).
  screenPos = rt->LocalToScreen((lo + hi) * 0.5f);
  return true;
}

Text* FindText(const Scene& scene, std::string_view name) { return FindNamed<Text>(scene, name); }
Image* FindImage(const Scene& scene, std::string_view name) { return FindNamed<Image>(scene, name); }
Button* FindButton(const Scene& scene, std::string_view name) { return FindNamed<Button>(scene, name); }

}  // namespace sledrun
