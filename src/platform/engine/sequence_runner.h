// Keeps the started sequences of one scene and resumes them once a frame, after the per-frame steps.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/sequence.h"
#include "platform/engine/time.h"

namespace sledrun {

class Component;

class SequenceRunner {
 public:
  explicit SequenceRunner(const Time& time) : time_(time) {}
  ~SequenceRunner();
  SequenceRunner(const SequenceRunner&) = delete;
  SequenceRunner& operator=(const SequenceRunner&) = delete;

  // Runs the sequence at once up to its first wait; owner may be null for a sequence nobody owns.
  SequenceHandle Start(Component* owner, Sequence sequence);
  bool Running(uint64_t id) const;
  void Stop(uint64_t id);
  void StopAll(const Component* owner);
  // Resumes every sequence whose wait is over. Sequences started during this call wait for the next one.
  void ResumeDue();
  size_t Count() const;

  const Time& time() const { return time_; }

 private:
  struct Entry {
    uint64_t id;
    Sequence::Handle handle;
    Component* owner;
    bool stopped;
  };
  bool Due(const Entry& e) const;
  void Step(size_t index);
  void Sweep();

  const Time& time_;
  std::vector<Entry> entries_;
  uint64_t nextId_ = 1;
  int depth_ = 0;  // how many sequence bodies are running on the stack right now
};

}  // namespace sledrun
