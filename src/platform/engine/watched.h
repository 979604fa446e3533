// Watched: a public settings field that counts its changes, so that a copy of such settings kept
// elsewhere (the physics world's) can be known current without comparing them all again.
#pragma once

#include <atomic>
#include <cstdint>

namespace sledrun {

// Moves whenever any watched field anywhere takes a new value. Shared by every scene: a change in one
// only makes another look once more, which is never wrong.
inline std::atomic<uint64_t> watchedChanges{0};
inline uint64_t WatchedChanges() { return watchedChanges.load(std::memory_order_relaxed); }
inline void NoteWatchedChange() { watchedChanges.fetch_add(1, std::memory_order_relaxed); }

// Reads as a T; every assignment of a different value is counted. Writing the same value again is
// not a change, so a field set every frame to what it already holds costs its readers nothing.
template <class T>
class Watched {
 public:
  Watched() = default;
  Watched(const T& value) : value_(value) {}  // as the plain field was initialised
  Watched(const Watched&) = default;
  Watched& operator=(const Watched& other) { return *this = other.value_; }
  Watched& operator=(const T& value) {
    if (!(value_ == value)) {
      value_ = value;
      NoteWatchedChange();
    }
    return *this;
  }
  template <class U>
  Watched& operator+=(const U& d) { return *this = static_cast<T>(value_ + d); }
  template <class U>
  Watched& operator-=(const U& d) { return *this = static_cast<T>(value_ - d); }
  template <class U>
  Watched& operator*=(const U& d) { return *this = static_cast<T>(value_ * d); }

  operator const T&() const { return value_; }  // read as the plain field was
  const T& get() const { return value_; }
  const T* operator->() const { return &value_; }  // reads a member: offset->x

 private:
  T value_{};
};

}  // namespace sledrun
