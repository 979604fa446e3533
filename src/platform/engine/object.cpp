// Transform arithmetic and the hierarchy of scene objects.
#include "platform/engine/object.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>

#include "platform/engine/scene.h"

namespace sledrun {
namespace {
// Keeps each object's world matrix, activity and component lookups cached and refreshes them as
// the tree changes. Local setters mark a subtree dirty, and the next WorldMatrix call rebuilds the
// matrix from the parent down; the world getters and setters go through it. Activity is instead
// pushed down at once, before callbacks run. Changes that touch an object with physicsWatch_ set
// are also reported to the scene.
constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;
}  // namespace

// Scales first, then turns, then moves. At 90 degrees with an x scale of 2, local +x lands on (0,
// 2).
Affine Affine::FromTRS(Vec3 t, float degrees, Vec3 s) {
  const float c = std::cos(degrees * kDegToRad), sn = std::sin(degrees * kDegToRad);
  Affine a;
  a.m00 = c * s.x;
  a.m01 = -sn * s.y;
  a.m10 = sn * s.x;
  a.m11 = c * s.y;
  a.tx = t.x;
  a.ty = t.y;
  a.sz = s.z;
  a.tz = t.z;
  return a;
}

// The product applies b first and then a, hence parent * local in UpdateWorldMatrix.
Affine operator*(const Affine& a, const Affine& b) {
  Affine r;
  r.m00 = a.m00 * b.m00 + a.m01 * b.m10;
  r.m01 = a.m00 * b.m01 + a.m01 * b.m11;
  r.m10 = a.m10 * b.m00 + a.m11 * b.m10;
  r.m11 = a.m10 * b.m01 + a.m11 * b.m11;
  r.tx = a.m00 * b.tx + a.m01 * b.ty + a.tx;
  r.ty = a.m10 * b.tx + a.m11 * b.ty + a.ty;
  r.sz = a.sz * b.sz;
  r.tz = a.sz * b.tz + a.tz;
  return r;
}

Affine Affine::Inverse() const {
  const float det = m00 * m11 - m01 * m10;
  // A zero scale cannot be undone; treating it as identity keeps the numbers finite.
  if (std::fabs(det) < 1e-20f || std::fabs(sz) < 1e-20f) return Affine{};
  Affine r;
  r.m00 = m11 / det;
  r.m01 = -m01 / det;
  r.m10 = -m10 / det;
  r.m11 = m00 / det;
  // The offset is undone after the 2x2 part: with a scale of 2 and tx of 6, m00 is 0.5 and tx is
  // -3, so 6 maps back to 0.
  r.tx = -(r.m00 * tx + r.m01 * ty);
  r.ty = -(r.m10 * tx + r.m11 * ty);
  r.sz = 1 / sz;
  r.tz = -tz / sz;
  return r;
}

Object::Object(Scene& scene, std::string n)
    : name(std::move(n)), scene_(scene), life_(std::make_shared<LifeToken>(LifeToken{this})) {}

Object::~Object() = default;

void Object::SetActive(bool active) {
  if (active_ == active) return;
  // Under an inactive parent the flag changes but nothing in the hierarchy does, so no component
  // is told.
  const bool parentActive = !parent_ || parent_->activeInHierarchy();
  active_ = active;
  // The whole tree reads its new state before any of it is told.
  if (UpdateActiveInHierarchy()) scene_.NotePhysicsChange();
  if (parentActive) NotifyActive(active);
}

bool Object::UpdateActiveInHierarchy() {
  const bool now = active_ && (!parent_ || parent_->activeInHierarchy_);
  // A node whose effective state stays the same ends the walk, since its children depend on
  // nothing else that changed.
  if (now == activeInHierarchy_) return false;
  activeInHierarchy_ = now;
  ++scene_.startChanges_;
  bool watched = physicsWatch_ != 0;
  // The |= form makes the call for each child; a short-circuiting || would stop updating after the
  // first watched one.
  for (Object* child : children_) watched |= child->UpdateActiveInHierarchy();
  return watched;
}

bool Object::StampHierarchy(uint64_t stamp) {
  hierarchyStamp_ = stamp;
  bool watched = physicsWatch_ != 0;
  for (Object* child : children_) watched |= child->StampHierarchy(stamp);
  return watched;
}

void Object::NotifyActive(bool nowActive) {
  // Components that have not awoken or are disabled are passed over, and children switched off
  // themselves are skipped with their subtrees, as their effective state did not change.
  for (auto& c : components_)
    if (c->awoken_ && c->enabled) nowActive ? c->OnEnable() : c->OnDisable();
  for (Object* child : children_)
    if (child->active_) child->NotifyActive(nowActive);
}

void Object::MarkDirty() {
  // A dirty object has only dirty descendants, because rebuilding one cleans its ancestors first.
  // That is why stopping here misses nothing.
  if (worldDirty_) return;
  worldDirty_ = true;
  // A physics sync leaves every object it reads clean, so a move after it always passes here.
  if (physicsWatch_) {
    // While posesWrittenTo_ is set, moves are not noted as physics changes; a watched body other
    // than that object is counted instead, such as a child carried along.
    if (!scene_.posesWrittenTo_)
      scene_.NotePhysicsChange();
    else if ((physicsWatch_ & kWatchBody) && scene_.posesWrittenTo_ != this)
      ++scene_.bodiesCarried_;
  }
  for (Object* child : children_) child->MarkDirty();
}

const Affine& Object::UpdateWorldMatrix() const {
  Affine local = Affine::FromTRS(localPosition_, localRotation_, localScale_);
  world_ = parent_ ? parent_->WorldMatrix() * local : local;
  worldDirty_ = false;
  // A fresh stamp on each rebuild lets holders of an older one see that the matrix was recomputed.
  worldStamp_ = scene_.NextStamp();
  return world_;
}

void Object::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  MarkDirty();
}

void Object::SetLocalRotation(float degrees) {
  localRotation_ = degrees;
  MarkDirty();
}

void Object::SetLocalScale(Vec3 s) {
  localScale_ = s;
  MarkDirty();
}

Vec3 Object::position() const {
  const Affine& w = WorldMatrix();
  return {w.tx, w.ty, w.tz};
}

void Object::SetPosition(Vec3 world) {
  // The world point is brought into the parent's space. A parent with a zero scale has the
  // identity as its inverse, so the point is then stored unchanged.
  SetLocalPosition(parent_ ? parent_->WorldMatrix().Inverse().Apply(world) : world);
}

float Object::rotation() const {
  const Affine& w = WorldMatrix();
  return std::atan2(w.m10, w.m00) * kRadToDeg;
}

void Object::SetRotation(float worldDegrees) {
  SetLocalRotation(parent_ ? worldDegrees - parent_->rotation() : worldDegrees);
}

Vec3 Object::lossyScale() const {
  const Affine& w = WorldMatrix();
  const float sx = std::sqrt(w.m00 * w.m00 + w.m10 * w.m10);
  const float sy = std::sqrt(w.m01 * w.m01 + w.m11 * w.m11);
  const float det = w.m00 * w.m11 - w.m01 * w.m10;
  // A mirrored matrix is reported as a negative y scale. A local scale of (-1, 1) reads as (1, -1)
  // with rotation() giving half a turn, which together describe the same matrix.
  return {sx, det < 0 ? -sy : sy, w.sz};
}

Vec2 Object::up() const { return TransformDirection({0, 1}).Normalized(); }
Vec2 Object::right() const { return TransformDirection({1, 0}).Normalized(); }

void Object::SetUp(Vec2 worldUp) {
  // A zero vector has no direction, so the rotation is left alone.
  if (worldUp.SqrLength() == 0) return;
  // Local +y at world angle a means a rotation of a - 90 degrees.
  SetRotation(std::atan2(worldUp.y, worldUp.x) * kRadToDeg - 90.0f);
}

Vec3 Object::TransformPoint(Vec3 local) const { return WorldMatrix().Apply(local); }
Vec3 Object::InverseTransformPoint(Vec3 world) const { return WorldMatrix().Inverse().Apply(world); }
Vec2 Object::TransformDirection(Vec2 local) const { return WorldMatrix().ApplyVector(local); }

void Object::SetParent(Object* parent, bool keepWorld) {
  if (parent == parent_ || parent == this) return;
  // The world placement and activity must be read before the links change; afterwards they would
  // be worked out from the new parent.
  const Vec3 worldPos = position();
  const float worldRot = rotation();
  const Vec3 worldScale = lossyScale();
  const bool wasActive = activeInHierarchy();

  auto& siblings = parent_ ? parent_->children_ : scene_.roots_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = parent;
  (parent_ ? parent_->children_ : scene_.roots_).push_back(this);
  MarkDirty();
  // Only a subtree with something in the physics world can have left it behind.
  if (StampHierarchy(scene_.NextStamp())) scene_.NotePhysicsChange();
  UpdateActiveInHierarchy();

  if (keepWorld) {
    Vec3 s = worldScale;
    if (parent_) {
      const Vec3 ps = parent_->lossyScale();
      // World scale 6 under a parent scale of 2 becomes local 3; a parent axis of 0 gives 0 rather
      // than a division by zero.
      s = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
           ps.z != 0 ? worldScale.z / ps.z : 0};
    }
    localScale_ = s;
    localRotation_ = parent_ ? worldRot - parent_->rotation() : worldRot;
    MarkDirty();
    SetPosition(worldPos);
  }
  // Callbacks come last, when links, placement and activity are already final for this move.
  for (auto& c : components_)
    if (c->awoken_) c->OnTransformParentChanged();
  const bool nowActive = activeInHierarchy();
  if (wasActive != nowActive) NotifyActive(nowActive);
}

// An empty path gives the object itself. Among children of the same name the first is followed,
// with no return to the others if the rest of the path fails there.
Object* Object::FindChild(std::string_view path) const {
  const Object* at = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Object* next = nullptr;
    for (const Object* c : at->children_)
      if (c->name == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Object*>(at);
}

size_t NextComponentSlot() {
  static std::atomic<size_t> next{0};
  return next++;
}

void* Object::SearchComponent(size_t slot, void* (*match)(Component*)) const {
  void* found = nullptr;
  for (const auto& c : components_)
    if ((found = match(c.get()))) break;
  if (slot >= lookups_.size()) lookups_.resize(slot + 1, nullptr);
  // A failed search is stored as this object's own address, so that it is not repeated; null would
  // mean "not searched yet".
  lookups_[slot] = found ? found : const_cast<Object*>(this);
  return found;
}

const std::vector<void*>& Object::ListComponents(size_t slot, void* (*match)(Component*)) const {
  if (slot >= lists_.size()) {
    lists_.resize(slot + 1);
    listed_.resize(slot + 1, false);
  }
  std::vector<void*>& list = lists_[slot];
  list.clear();
  for (const auto& c : components_)
    if (void* t = match(c.get())) list.push_back(t);
  // A separate flag is needed because an empty list is a valid answer.
  listed_[slot] = true;
  return list;
}

void Object::AttachComponent(std::unique_ptr<Component> c) {
  c->object_ = this;
  // The component reads activity straight through this pointer, which stays valid because objects
  // cannot be copied or moved.
  c->objectActive_ = &activeInHierarchy_;
  Component* raw = c.get();
  // A new component may answer a type that found none before, or come first for none.
  std::fill(lookups_.begin(), lookups_.end(), nullptr);
  std::fill(listed_.begin(), listed_.end(), false);
  components_.push_back(std::move(c));
  // Registered last, when the component is owned, linked and visible to lookups; raw is used
  // because c has been moved from.
  scene_.Register(raw);
}

}  // namespace sledrun
