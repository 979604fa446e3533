// Sequence ownership and the waits a sequence can make.
#include "platform/engine/sequence.h"

#include <mutex>
#include <new>
#include <vector>

#include "platform/engine/sequence_runner.h"

namespace sledrun {
namespace {

// Frames are kept in classes of 64 bytes up to 2 KB; larger ones go straight to the heap. Under
// AddressSanitizer nothing is kept, so a frame used after its end is still caught.
constexpr std::size_t kFrameGrain = 64;
constexpr std::size_t kKeptFrameClasses = 32;
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeepFrames = false;
#else
constexpr bool kKeepFrames = true;
#endif

struct KeptFrames {
  std::mutex mutex;  // a test may run a scene on a thread of its own
  std::vector<void*> free[kKeptFrameClasses];
};

// Never destroyed: a scene that outlives the statics' destruction still returns its frames here.
KeptFrames& Kept() {
  static KeptFrames* kept = new KeptFrames;
  return *kept;
}

std::size_t FrameClass(std::size_t size) { return (size + kFrameGrain - 1) / kFrameGrain; }

}  // namespace

void* Sequence::promise_type::operator new(std::size_t size) {
  const std::size_t c = FrameClass(size);
  if (!kKeepFrames || c >= kKeptFrameClasses) return ::operator new(size);
  KeptFrames& kept = Kept();
  {
    std::lock_guard lock(kept.mutex);
    if (std::vector<void*>& list = kept.free[c]; !list.empty()) {
      void* frame = list.back();
      list.pop_back();
      return frame;
    }
  }
  return ::operator new(c * kFrameGrain);
}

void Sequence::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  const std::size_t c = FrameClass(size);
  if (!kKeepFrames || c >= kKeptFrameClasses) {
    ::operator delete(frame);
    return;
  }
  KeptFrames& kept = Kept();
  std::lock_guard lock(kept.mutex);
  kept.free[c].push_back(frame);
}

Sequence& Sequence::operator=(Sequence&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Sequence::~Sequence() {
  // A sequence that was never started is simply dropped.
  if (handle_) handle_.destroy();
}

bool SequenceHandle::Running() const { return runner_ && id_ && runner_->Running(id_); }

void SequenceHandle::Stop() {
  if (runner_ && id_) runner_->Stop(id_);
}

namespace detail {
void WaitAwaiter::await_suspend(Sequence::Handle h) noexcept {
  SequenceWait w = wait;
  const Time& t = h.promise().runner->time();
  switch (w.kind) {
    case SequenceWait::Kind::Frame: w.frame = t.frameCount; break;
    case SequenceWait::Kind::GameTime: w.until += t.time; break;
    case SequenceWait::Kind::RealTime: w.until += t.realtimeSinceStartup; break;
    case SequenceWait::Kind::Sequence: break;
  }
  h.promise().wait = w;
}
}  // namespace detail

detail::WaitAwaiter WaitFrame() { return {SequenceWait{SequenceWait::Kind::Frame, 0, 0, 0}}; }

detail::WaitAwaiter WaitSeconds(float seconds) {
  return {SequenceWait{SequenceWait::Kind::GameTime, seconds, 0, 0}};
}

detail::WaitAwaiter WaitRealSeconds(float seconds) {
  return {SequenceWait{SequenceWait::Kind::RealTime, seconds, 0, 0}};
}

detail::WaitAwaiter WaitFor(const SequenceHandle& other) {
  return {SequenceWait{SequenceWait::Kind::Sequence, 0, 0, other.Id()}};
}

}  // namespace sledrun
