// One process-wide list and its workers; the workers are joined before the process's statics go,
// and every job keeps alive what it makes.
#include "content/backlog.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include "platform/cpus.h"
#include "util/workers.h"

namespace sledrun {
namespace {

constexpr unsigned kMaxWorkers = 8;
// The backlog has no hurry: every clip is made within a second on two cores, long before a ride plays
// it, and each worker holds a clip's synthesis scratch while it works, so more would only raise the
// peak memory.
constexpr unsigned kMaxBacklogWorkers = 2;
// How far behind the game's own threads the backlog runs (a nice value, 0..19): on one or two cores
// the frames on screen and the display server come first. Linux only.
[[maybe_unused]] constexpr int kBackgroundNice = 10;

void YieldToTheGame() {
#ifdef __linux__
  setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), kBackgroundNice);
#endif
}

class Backlog {
 public:
  ~Backlog() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    soonReady_.notify_all();
    for (std::thread& t : threads_) t.join();
  }

  void Soon(std::function<void()> job) {
    // Without threads the first frame's drawing makes what it shows, as it needs it.
    if constexpr (!kWorkerThreads) return;
    std::lock_guard lock(mutex_);
    soon_.push_back(std::move(job));
    if (soonWorkers_ == 0) {
      const unsigned cpus = UsableCpuCount();
      soonWorkers_ = std::clamp(cpus > 1 ? cpus - 1 : 1u, 1u, kMaxWorkers);
      for (unsigned t = 0; t < soonWorkers_; ++t) threads_.emplace_back([this] { WorkSoon(); });
    }
    soonReady_.notify_one();
  }

  void Add(std::function<void()> job) {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }

  void AtOnce(std::function<void()> job) {
    std::lock_guard lock(mutex_);
    if constexpr (!kWorkerThreads) {
      // Without threads it is simply the next job, made between the first frames.
      jobs_.insert(jobs_.begin() + static_cast<std::ptrdiff_t>(next_), std::move(job));
      return;
    }
    ++running_;
    threads_.emplace_back([this, job = std::move(job)] {
      job();
      Done();
    });
  }

  void Start() {
    std::lock_guard lock(mutex_);
    if (started_) return;
    started_ = true;
    if constexpr (!kWorkerThreads) return;  // the frame loop works through it, a job a frame
    const unsigned cpus = UsableCpuCount();
    const unsigned workers = std::clamp(cpus > 1 ? cpus - 1 : 1u, 1u, kMaxBacklogWorkers);
    for (unsigned t = 0; t < workers; ++t) {
      ++running_;
      threads_.emplace_back([this] {
        YieldToTheGame();
        for (std::function<void()> job; Next(job);) job();
        Done();
      });
    }
  }

  void Step() {
    if constexpr (kWorkerThreads) return;
    if (!started_) return;
    if (std::function<void()> job; Next(job)) job();
  }

  void Finish() {
    Start();
    for (std::function<void()> job; Next(job);) job();
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return running_ == 0; });
  }

  void FinishInHand() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return running_ == 0 && soonNext_ == soon_.size() && soonBusy_ == 0; });
  }

 private:
  bool Next(std::function<void()>& job) {
    std::lock_guard lock(mutex_);
    if (stop_ || next_ >= jobs_.size()) return false;
    job = jobs_[next_++];
    return true;
  }
  // Takes start-up jobs as they come until the process ends.
  void WorkSoon() {
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock lock(mutex_);
        soonReady_.wait(lock, [this] { return stop_ || soonNext_ < soon_.size(); });
        if (stop_) return;
        job = soon_[soonNext_++];
        ++soonBusy_;
      }
      job();
      std::lock_guard lock(mutex_);
      --soonBusy_;
      idle_.notify_all();
    }
  }
  void Done() {
    std::lock_guard lock(mutex_);
    --running_;
    idle_.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable idle_;
  std::vector<std::function<void()>> jobs_;
  std::vector<std::function<void()>> soon_;
  size_t soonNext_ = 0;
  unsigned soonWorkers_ = 0;
  unsigned soonBusy_ = 0;
  std::condition_variable soonReady_;
  size_t next_ = 0;
  unsigned running_ = 0;
  bool started_ = false;
  bool stop_ = false;
  std::vector<std::thread> threads_;
};

Backlog& TheBacklog() {
  static Backlog backlog;
  return backlog;
}

}  // namespace

void AddToBacklog(std::function<void()> job) { TheBacklog().Add(std::move(job)); }
void MakeAtOnceInBackground(std::function<void()> job) { TheBacklog().AtOnce(std::move(job)); }
void MakeSoonInBackground(std::function<void()> job) { TheBacklog().Soon(std::move(job)); }
void StartBacklog() { TheBacklog().Start(); }
void FinishBacklog() { TheBacklog().Finish(); }
void FinishWorkInHand() { TheBacklog().FinishInHand(); }
void StepBacklog() { TheBacklog().Step(); }

}  // namespace sledrun
