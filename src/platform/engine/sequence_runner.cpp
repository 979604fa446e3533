// Resumption order is start order; a stopped sequence is freed at once unless its own code is running.
#include "platform/engine/sequence_runner.h"

#include <algorithm>

#include "platform/engine/object.h"

namespace sledrun {

SequenceRunner::~SequenceRunner() {
  for (Entry& e : entries_) e.handle.destroy();
}

SequenceHandle SequenceRunner::Start(Component* owner, Sequence sequence) {
  Sequence::Handle h = sequence.Release();
  if (!h) return {};
  h.promise().runner = this;
  uint64_t id = nextId_++;
  entries_.push_back(Entry{id, h, owner, false});
  Step(entries_.size() - 1);
  Sweep();
  return SequenceHandle(this, id);
}

bool SequenceRunner::Running(uint64_t id) const {
  for (const Entry& e : entries_)
    if (e.id == id) return !e.stopped && !e.handle.done();
  return false;
}

void SequenceRunner::Stop(uint64_t id) {
  for (Entry& e : entries_)
    if (e.id == id) e.stopped = true;
  Sweep();
}

void SequenceRunner::StopAll(const Component* owner) {
  for (Entry& e : entries_)
    if (e.owner == owner) e.stopped = true;
  Sweep();
}

size_t SequenceRunner::Count() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                           [](const Entry& e) { return !e.stopped && !e.handle.done(); }));
}

bool SequenceRunner::Due(const Entry& e) const {
  const SequenceWait& w = e.handle.promise().wait;
  switch (w.kind) {
    case SequenceWait::Kind::Frame: return time_.frameCount > w.frame;
    case SequenceWait::Kind::GameTime: return time_.time >= w.until;
    case SequenceWait::Kind::RealTime: return time_.realtimeSinceStartup >= w.until;
    case SequenceWait::Kind::Sequence: return !Running(w.sequenceId);
  }
  return true;
}

void SequenceRunner::Step(size_t index) {
  Sequence::Handle h = entries_[index].handle;
  ++depth_;
  h.resume();  // may start or stop sequences, so entries_ can grow under us
  --depth_;
}

void SequenceRunner::ResumeDue() {
  // Only sequences that existed when the phase began take part; ids grow, so later ones are skipped.
  uint64_t limit = nextId_;
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (e.id >= limit || e.stopped || e.handle.done() || !Due(e)) continue;
    // An owner destroyed this frame gets no more steps, its sequences included.
    if (e.owner && e.owner->gameObject().IsDestroying()) continue;
    Step(i);
  }
  Sweep();
}

void SequenceRunner::Sweep() {
  // While any sequence's code runs, a frame on the stack may belong to a stopped sequence: free later.
  if (depth_ > 0) return;
  std::erase_if(entries_, [](Entry& e) {
    if (!e.stopped && !e.handle.done()) return false;
    e.handle.destroy();
    return true;
  });
}

}  // namespace sledrun
