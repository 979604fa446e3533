// Sequence ownership and the waits a sequence can make.
#include "platform/engine/sequence.h"

#include "platform/engine/sequence_runner.h"

namespace sledrun {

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
