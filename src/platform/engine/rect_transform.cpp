// Anchored layout: from anchors, pivot, anchored position and size delta to the object's local position.
#include "platform/engine/rect_transform.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/canvas.h"
#include "platform/engine/object.h"

namespace sledrun {
namespace {

Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace

void RectTransform::SetAnchorMin(Vec2 v) {
  anchorMin_ = v;
  Apply();
}

void RectTransform::SetAnchorMax(Vec2 v) {
  anchorMax_ = v;
  Apply();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  anchorMin_ = min;
  anchorMax_ = max;
  Apply();
}

void RectTransform::SetPivot(Vec2 v) {
  pivot_ = v;
  Apply();
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
  anchoredPosition_ = v;
  Apply();
}

void RectTransform::SetSizeDelta(Vec2 v) {
  sizeDelta_ = v;
  Apply();
}

// The parent's rectangle in the parent's local units: its pivot at the origin. A canvas is centred on its
// object; a parent that is neither a canvas nor an interface element has no size.
void RectTransform::ParentRect(Vec2& min, Vec2& size) const {
  min = size = {};
  const Object* parent = gameObject().parent();
  if (!parent) return;
  if (const auto* rt = parent->GetComponent<RectTransform>()) {
    // The parent's corner follows from its size; asking rectMin would walk the tree a second time
    // at every level, doubling the cost with each level of nesting.
    size = rt->size();
    min = -Mul(size, rt->pivot_);
  } else if (const auto* c = parent->GetComponent<Canvas>()) {
    size = c->size();
    min = size * -0.5f;
  }
}

Vec2 RectTransform::LiveSize() const {
  Vec2 parentMin, parentSize;
  ParentRect(parentMin, parentSize);
  return Mul(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
}

Vec2 RectTransform::size() const { return laidOut_ ? size_ : LiveSize(); }

Vec2 RectTransform::rectMin() const { return -Mul(size(), pivot_); }

Vec2 RectTransform::rectMax() const { return Mul(size(), Vec2{1, 1} - pivot_); }

void RectTransform::Apply() {
  Vec2 parentMin, parentSize;
  ParentRect(parentMin, parentSize);
  Apply(parentMin, parentSize);
}

void RectTransform::Apply(Vec2 parentMin, Vec2 parentSize) {
  const Vec2 lo = parentMin + Mul(parentSize, anchorMin_);
  const Vec2 hi = parentMin + Mul(parentSize, anchorMax_);
  const Vec2 reference = lo + Mul(hi - lo, pivot_);
  Object& o = gameObject();
  const Vec2 p = reference + anchoredPosition_;
  const Vec3 old = o.localPosition();
  if (old.x != p.x || old.y != p.y) o.SetLocalPosition({p.x, p.y, old.z});
  size_ = Mul(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
  laidOut_ = true;
  const Vec2 ownMin = -Mul(size_, pivot_);
  for (Object* child : o.children())
    if (auto* rt = child->GetComponent<RectTransform>()) rt->Apply(ownMin, size_);
}

Vec2 RectTransform::LocalToScreen(Vec2 local) const {
  const Vec3 p = gameObject().WorldMatrix().Apply({local.x, local.y, 0});
  return {p.x, p.y};
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen) const {
  // Only the plane matters: a zoom writes a depth scale of 0, which a full inverse cannot undo.
  const Affine& m = gameObject().WorldMatrix();
  const float det = m.m00 * m.m11 - m.m01 * m.m10;
  if (std::fabs(det) < 1e-12f) return {1e30f, 1e30f};  // a collapsed element contains nothing
  const float dx = screen.x - m.tx, dy = screen.y - m.ty;
  return {(m.m11 * dx - m.m01 * dy) / det, (-m.m10 * dx + m.m00 * dy) / det};
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
  const Vec2 p = ScreenToLocal(screen);
  const Vec2 lo = rectMin(), hi = rectMax();
  // Left and bottom edges inside, right and top outside, as the blocker test counts them.
  return p.x >= std::min(lo.x, hi.x) && p.x < std::max(lo.x, hi.x) && p.y >= std::min(lo.y, hi.y) &&
         p.y < std::max(lo.y, hi.y);
}

UiRect RectTransform::ScreenRect() const {
  const Vec2 lo = rectMin(), hi = rectMax();
  const Vec2 corners[4] = {LocalToScreen(lo), LocalToScreen({hi.x, lo.y}), LocalToScreen(hi), LocalToScreen({lo.x, hi.y})};
  Vec2 a = corners[0], b = corners[0];
  for (const Vec2& c : corners) {
    a = {std::min(a.x, c.x), std::min(a.y, c.y)};
    b = {std::max(b.x, c.x), std::max(b.y, c.y)};
  }
  return {(a + b) * 0.5f, b - a};
}

Canvas* RectTransform::canvas() const {
  for (const Object* o = gameObject().parent(); o; o = o->parent())
    if (auto* c = o->GetComponent<Canvas>()) return c;
  return nullptr;
}

}  // namespace sledrun
