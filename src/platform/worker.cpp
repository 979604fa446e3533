// The worker's thread, or its absence where the platform has none.
#include "platform/worker.h"

#include "util/workers.h"

namespace sledrun {

// Post hands jobs to Loop through a queue guarded by mutex_; with no thread, Post runs them itself
// and the queue stays empty.
bool Worker::Threaded() { return kWorkerThreads; }

Worker::Worker() {
  if (Threaded()) thread_ = std::thread([this] { Loop(); });
}

Worker::~Worker() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    // Set under the lock, so Loop cannot miss it between testing its condition and going to sleep.
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void Worker::Post(std::function<void()> job) {
  if (!thread_.joinable()) {
    job();
    return;
  }
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void Worker::Drain() {
  std::unique_lock lock(mutex_);
  // busy_ covers the job Loop has popped but not finished.
  idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void Worker::Loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (jobs_.empty()) return;  // stopping, and nothing left to do
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    // Unlocked while the job runs, so that Post, even from the job itself, does not block.
    lock.unlock();
    job();
    lock.lock();
    busy_ = false;
    if (jobs_.empty()) idle_.notify_all();
  }
}

}  // namespace sledrun
