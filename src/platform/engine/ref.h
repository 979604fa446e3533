// Ref<T>: a non-owning reference to an object or component that reads as empty once its object is gone.
#pragma once

#include <memory>

#include "util/check.h"

namespace sledrun {

class Object;

// Each object owns one life token; refs watch it. The token dies with the object (end of frame).
struct LifeToken {
  Object* object;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* ptr);  // defined in object.h, which knows how to reach the object's token
  template <class U>
  Ref(const Ref<U>& o) : life_(o.life_), ptr_(o.ptr_) {}

  T* get() const { return life_.expired() ? nullptr : ptr_; }
  // Reaching through an empty ref is a content fault (a reference the scene author never set, or an
  // object used after it was destroyed); a ref that may legitimately be empty is tested first.
  T* operator->() const {
    T* p = get();
    SLEDRUN_CHECK(p, "reached through an empty reference");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  // The object that holds the referenced component (or is the referenced object); null once it has
  // gone. It needs no definition of T, so a floor that only names T can still place it.
  Object* object() const {
    const std::shared_ptr<LifeToken> token = life_.lock();
    return token ? token->object : nullptr;
  }
  void reset() {
    life_.reset();
    ptr_ = nullptr;
  }
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  template <class U>
  friend class Ref;
  std::weak_ptr<LifeToken> life_;
  T* ptr_ = nullptr;
};

}  // namespace sledrun
