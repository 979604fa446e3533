// The canvas: its scale, layout refresh, pointer routing and drawing, and the scene's list of canvases.
#include "platform/engine/canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/button.h"
#include "platform/engine/canvas_painter.h"
#include "platform/engine/graphic.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_registry.h"
#include "platform/input.h"
#include "platform/rendering.h"

namespace sledrun {
namespace {

constexpr Vec2 kDefaultScreen{1280, 720};
// The focus ring: a light band around the control with a dark edge outside it, so that it shows on the
// snow and on the night sky alike; in canvas units, and never thinner than the pixels after them.
constexpr float kFocusGap = 10, kFocusGapPixels = 3;
constexpr float kFocusBand = 8, kFocusBandPixels = 3;
constexpr float kFocusEdge = 4, kFocusEdgePixels = 2;
constexpr Rgba kFocusLight{1.0f, 0.97f, 0.75f, 1.0f};
constexpr Rgba kFocusDark{0.08f, 0.12f, 0.25f, 0.85f};

}  // namespace

Canvas::~Canvas() {
  if (registeredIn_) SceneRegistry<Canvas>::Remove(*registeredIn_, this);
}

void Canvas::Awake() {
  registeredIn_ = &scene();
  SceneRegistry<Canvas>::Add(*registeredIn_, this);
  ForceRefresh();
}

const std::vector<Canvas*>& Canvas::All(const Scene& scene) {
  return SceneRegistry<Canvas>::All(scene);
}

Vec2 Canvas::screenSize() const {
  const Renderer* r = scene().services().renderer;
  const Vec2 s = r ? r->ScreenSize() : kDefaultScreen;
  return {std::max(1.0f, s.x), std::max(1.0f, s.y)};
}

float Canvas::scaleFactor() const {
  const Vec2 s = screenSize();
  // Asked for by every element's drawing and hit test; the logarithms only when something changed.
  if (scaledFor_.screen == s && scaledFor_.reference == referenceResolution && scaledFor_.match == matchWidthOrHeight &&
      scaledFor_.minimum == minimumSize)
    return scale_;
  const float byWidth = std::log2(s.x / std::max(1.0f, referenceResolution.x));
  const float byHeight = std::log2(s.y / std::max(1.0f, referenceResolution.y));
  const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  float k = std::exp2(byWidth + (byHeight - byWidth) * t);
  if (minimumSize.x > 0) k = std::min(k, s.x / minimumSize.x);
  if (minimumSize.y > 0) k = std::min(k, s.y / minimumSize.y);
  scaledFor_ = {s, referenceResolution, matchWidthOrHeight, minimumSize};
  scale_ = k;
  return k;
}

Vec2 Canvas::size() const { return screenSize() / scaleFactor(); }

void Canvas::ForceRefresh() {
  const Vec2 s = screenSize();
  const float k = scaleFactor();
  refreshedScreen_ = s;
  refreshedScale_ = k;
  laidOut_ = true;
  Object& o = gameObject();
  o.SetLocalPosition({s.x * 0.5f, s.y * 0.5f, 0});
  o.SetLocalRotation(0);
  o.SetLocalScale({k, k, 1});
  const Vec2 own = s / k;
  for (Object* child : o.children())
    if (auto* rt = child->GetComponent<RectTransform>()) rt->Apply(own * -0.5f, own);
}

void Canvas::Refresh() {
  // Every element lays itself out again when it, a parent or its place in the tree changes; what is
  // left for the canvas is the screen and its own scale.
  if (laidOut_ && refreshedScreen_ == screenSize() && refreshedScale_ == scaleFactor()) return;
  ForceRefresh();
}

bool Canvas::PointerOverInterface(Vec2 screen) {
  if (!IsActiveAndEnabled()) return false;
  Refresh();
  return router_.ControlAt(screen) != nullptr;
}

bool Canvas::PointerCaptured() {
  if (routedFrame_ == scene().time().frameCount) return router_.captured();
  const Input* input = scene().services().input;
  if (input && input->PointerPressed() && IsActiveAndEnabled()) {
    Refresh();
    if (input->PointerFromButton()) return focusEnabled && focus_.focused() && focus_.focused()->IsInteractable();
    return router_.ControlAt(input->PointerPosition()) != nullptr;
  }
  return router_.capturedBeforeRouting();
}

void Canvas::RoutePointer() {
  const Input* input = scene().services().input;
  if (!input || routedFrame_ == scene().time().frameCount) return;
  routedFrame_ = scene().time().frameCount;
  const bool fromButton = input->PointerFromButton();
  if (focusEnabled) {
    focus_.Update(input->FocusMoves(), input->PointerPressed() && fromButton, input->PointerPressed() && !fromButton);
  } else if (focus_.focused()) {
    focus_.Clear();
  }
  router_.Route({input->PointerPressed(), input->PointerHeld(), input->PointerReleased(), input->PointerPosition(), fromButton},
                focusEnabled ? focus_.focused() : nullptr);
}

void Canvas::DrawFocus(CanvasPainter& painter) {
  if (!focusEnabled || !focus_.visible()) return;
  const auto* rt = focus_.focused()->gameObject().GetComponent<RectTransform>();
  const UiRect r = rt->ScreenRect();
  const float k = scaleFactor();
  const Vec2 screen = screenSize();
  // A control as large as the screen gets its ring just inside the screen's edge.
  auto box = [&](float out) {
    const Vec2 half = r.size * 0.5f + Vec2{out, out};
    Vec2 lo = r.pos - half, hi = r.pos + half;
    lo = {std::max(lo.x, 0.0f), std::max(lo.y, 0.0f)};
    hi = {std::min(hi.x, screen.x), std::min(hi.y, screen.y)};
    return std::pair{lo, hi};
  };
  auto ring = [&](float inner, float outer, Rgba colour) {
    const auto [ilo, ihi] = box(inner);
    const auto [olo, ohi] = box(outer);
    const Affine id;
    painter.Quad(id, olo, {ohi.x, ilo.y}, colour, nullptr);
    painter.Quad(id, {olo.x, ihi.y}, ohi, colour, nullptr);
    painter.Quad(id, {olo.x, ilo.y}, {ilo.x, ihi.y}, colour, nullptr);
    painter.Quad(id, {ihi.x, ilo.y}, {ohi.x, ihi.y}, colour, nullptr);
  };
  const float band = std::max(kFocusBand * k, kFocusBandPixels), edge = std::max(kFocusEdge * k, kFocusEdgePixels);
  const bool full = r.size.x >= screen.x - 1 && r.size.y >= screen.y - 1;
  const float gap = full ? -(band + edge) : std::max(kFocusGap * k, kFocusGapPixels);
  ring(gap, gap + band, kFocusLight);
  ring(gap + band, gap + band + edge, kFocusDark);
}

void Canvas::Update() {
  Refresh();
  RoutePointer();
}

void Canvas::Draw(RenderFrame& frame) {
  if (!IsActiveAndEnabled() || gameObject().IsDestroying()) return;
  Refresh();
  CanvasPainter painter(frame, screenSize(), scaleFactor());
  Visit([&](Object& o, const GroupState& group) {
    // A control tints its graphic before the graphic is drawn.
    o.ForEachComponent<Button>([&](Button* b) {
      if (b->enabled) b->ApplyTint(group);
    });
    if (group.alpha <= 0) return;
    o.ForEachComponent<Graphic>([&](Graphic* g) {
      if (g->enabled && g->rectTransform()) g->Populate(painter, group.alpha);
    });
  });
  DrawFocus(painter);
}

}  // namespace sledrun
