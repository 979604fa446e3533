// Sequences: routines that run across frames as C++20 coroutines, owned by the component that starts them.
//
//   Sequence Blink(Image* img) {            // a member or free function, never a capturing lambda:
//     for (;;) {                            // a coroutine keeps referring to the lambda's captures
//       img->alpha = 1 - img->alpha;
//       co_await WaitRealSeconds(0.5f);
//     }
//   }
//   cor_Blink = StartSequence(Blink(img));  // runs at once up to its first wait
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>

namespace sledrun {

class Scene;
class SequenceRunner;

// What a suspended sequence waits for before the runner resumes it.
struct SequenceWait {
  enum class Kind { Frame, GameTime, RealTime, Sequence };
  Kind kind = Kind::Frame;
  double until = 0;          // game or real time at which the wait is over
  uint64_t frame = 0;        // a frame wait is over in the sequence phase of a later frame than this
  uint64_t sequenceId = 0;   // a sequence wait is over once that sequence has ended
};

class Sequence {
 public:
  struct promise_type {
    SequenceWait wait;
    SequenceRunner* runner = nullptr;
    Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { std::terminate(); }
    // Frames come from blocks kept by size once a sequence of that size has ended, so a sequence
    // started in a steady frame (a coin's flight, a label's count) allocates nothing.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Sequence& operator=(Sequence&& o) noexcept;
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence();

  // Hands the coroutine over to the runner (which then owns its frame).
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  Handle handle_;
};

// A handle names one started sequence; it reads as not running once the sequence ended or was stopped.
class SequenceHandle {
 public:
  SequenceHandle() = default;
  SequenceHandle(SequenceRunner* runner, uint64_t id) : runner_(runner), id_(id) {}
  bool Running() const;
  void Stop();
  uint64_t Id() const { return id_; }
  explicit operator bool() const { return Running(); }

 private:
  SequenceRunner* runner_ = nullptr;
  uint64_t id_ = 0;
};

namespace detail {
struct WaitAwaiter {
  SequenceWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) noexcept;
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resume in the next frame's sequence phase.
detail::WaitAwaiter WaitFrame();
// Resume once this many seconds of game time have passed (game time stands still at time scale 0).
detail::WaitAwaiter WaitSeconds(float seconds);
// Resume once this many seconds of real time have passed; runs while the game is paused.
detail::WaitAwaiter WaitRealSeconds(float seconds);
// Resume once the other sequence has ended or was stopped.
detail::WaitAwaiter WaitFor(const SequenceHandle& other);

}  // namespace sledrun
