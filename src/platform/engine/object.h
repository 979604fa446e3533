// Object: a node of the scene graph with a 2D transform (plus depth), a name, layer, tag and components.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "util/vec.h"

namespace sledrun {

class Scene;

// Every component type asked for by GetComponent gets a small number, its slot in each object's cache.
size_t NextComponentSlot();
template <class T>
size_t ComponentSlot() {
  static const size_t slot = NextComponentSlot();
  return slot;
}

// A 2D affine map with a separate depth axis: the transforms of this game turn only about z.
struct Affine {
  float m00 = 1, m01 = 0, m10 = 0, m11 = 1;  // the 2x2 part, columns are the images of x and y
  float tx = 0, ty = 0;
  float sz = 1, tz = 0;

  Vec3 Apply(Vec3 p) const { return {m00 * p.x + m01 * p.y + tx, m10 * p.x + m11 * p.y + ty, sz * p.z + tz}; }
  Vec2 ApplyVector(Vec2 v) const { return {m00 * v.x + m01 * v.y, m10 * v.x + m11 * v.y}; }
  Affine Inverse() const;
  friend Affine operator*(const Affine& a, const Affine& b);
  static Affine FromTRS(Vec3 t, float degrees, Vec3 s);
};

class Object {
 public:
  Object(Scene& scene, std::string name);
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::string name;
  std::string tag;
  Watched<int> layer = 0;  // 0..15, the physics categories

  Scene& scene() const { return scene_; }

  // Activity. An object is active in the hierarchy when it and all its parents are active.
  bool activeSelf() const { return active_; }
  // Kept up to date by every change of activity or parent, as it is asked for every frame.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  // True from Destroy until the object is freed at the end of the frame.
  bool IsDestroying() const { return destroying_; }

  // Local placement, relative to the parent.
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p);
  float localRotation() const { return localRotation_; }  // degrees, counter-clockwise about z
  void SetLocalRotation(float degrees);
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s);

  // World placement.
  Vec3 position() const;
  void SetPosition(Vec3 world);
  float rotation() const;  // world degrees about z
  void SetRotation(float worldDegrees);
  Vec3 lossyScale() const;
  Vec2 up() const;          // the world direction of local +y
  void SetUp(Vec2 worldUp);  // turns about z so that local +y points along worldUp
  Vec2 right() const;
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec2 TransformDirection(Vec2 local) const;
  // Read for every collider before every physics step and query: kept, and worked out again only
  // after a change here or above.
  const Affine& WorldMatrix() const { return worldDirty_ ? UpdateWorldMatrix() : world_; }
  // Changes whenever the world matrix is worked out again (read after WorldMatrix): an unchanged stamp
  // means an unchanged matrix. Unique within the scene, whichever object it came from.
  uint64_t worldStamp() const { return worldStamp_; }
  // Changes whenever this object or one above it is moved under another parent.
  uint64_t hierarchyStamp() const { return hierarchyStamp_; }

  // Hierarchy. keepWorld keeps the world placement (position, rotation, scale) across the change.
  Object* parent() const { return parent_; }
  void SetParent(Object* parent, bool keepWorld = true);
  const std::vector<Object*>& children() const { return children_; }
  size_t ChildCount() const { return children_.size(); }
  Object* Child(size_t i) const { return children_.at(i); }
  // A direct child by name, or a path "a/b/c" through children; null when absent.
  Object* FindChild(std::string_view path) const;

  // Components.
  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  // The first component of type T (or derived from it). Answered from a cache after the first ask for
  // each type, so that a per-frame lookup costs no search.
  template <class T>
  T* GetComponent() const;
  // Calls fn(T*) for each component of type T, in the order they were added; cached as GetComponent.
  template <class T, class Fn>
  void ForEachComponent(Fn&& fn) const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  std::weak_ptr<LifeToken> life() const { return life_; }

 private:
  friend class Scene;
  void AttachComponent(std::unique_ptr<Component> c);
  void* SearchComponent(size_t slot, void* (*match)(Component*)) const;
  void MarkDirty();
  const Affine& UpdateWorldMatrix() const;
  void NotifyActive(bool nowActive);
  // Both walk the subtree they change and say whether anything in it is in the physics world.
  bool UpdateActiveInHierarchy();
  bool StampHierarchy(uint64_t stamp);

  Scene& scene_;
  bool active_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  Vec3 localPosition_{};
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
  Object* parent_ = nullptr;
  std::vector<Object*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  // Per component slot: the first match, or the object itself's address standing for "none"; empty
  // slots have not been searched since the last component was added.
  mutable std::vector<void*> lookups_;
  // Per component slot, every match (searched when the slot's flag is off).
  mutable std::vector<std::vector<void*>> lists_;
  mutable std::vector<bool> listed_;
  const std::vector<void*>& ListComponents(size_t slot, void* (*match)(Component*)) const;
  std::shared_ptr<LifeToken> life_;
  mutable Affine world_;
  mutable bool worldDirty_ = true;
  mutable uint64_t worldStamp_ = 0;
  uint64_t hierarchyStamp_ = 0;
  // What the physics world mirrors of this object: a move must reach the scene's physics changes.
  static constexpr uint8_t kWatchCollider = 1, kWatchBody = 2;
  uint8_t physicsWatch_ = 0;
  friend class PhysicsSystem;
};

template <class T>
Ref<T>::Ref(T* ptr) : ptr_(ptr) {
  if (!ptr) return;
  if constexpr (std::is_base_of_v<Object, T>) {
    life_ = ptr->life();
  } else {
    life_ = ptr->gameObject().life();
  }
}

template <class T, class... Args>
T* Object::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = owned.get();
  AttachComponent(std::move(owned));
  return raw;
}

template <class T>
T* Object::GetComponent() const {
  const size_t slot = ComponentSlot<T>();
  if (slot < lookups_.size() && lookups_[slot]) {
    void* hit = lookups_[slot];
    return hit == this ? nullptr : static_cast<T*>(hit);
  }
  // Kept as the cast's own result, so a T that is an interface beside Component comes back exact.
  return static_cast<T*>(SearchComponent(slot, [](Component* c) -> void* { return dynamic_cast<T*>(c); }));
}

template <class T, class Fn>
void Object::ForEachComponent(Fn&& fn) const {
  const size_t slot = ComponentSlot<T>();
  const std::vector<void*>& list = slot < listed_.size() && listed_[slot]
                                       ? lists_[slot]
                                       : ListComponents(slot, [](Component* c) -> void* { return dynamic_cast<T*>(c); });
  for (void* t : list) fn(static_cast<T*>(t));
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Object* child : children_)
    if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy()) return out;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  for (Object* child : children_) {
    auto sub = child->GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), sub.begin(), sub.end());
  }
  return out;
}

}  // namespace sledrun
