// Worker: one background thread that runs jobs in the order they were posted. Where the build has no
// worker threads (kWorkerThreads, the web), each job runs inline on the caller's thread instead.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace sledrun {

class Worker {
 public:
  Worker();
  // Runs every job already posted, then ends the thread.
  ~Worker();
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  // Queues job and returns at once (inline: runs it, then returns). Safe from any thread.
  void Post(std::function<void()> job);
  // Returns once every job posted before the call has run.
  void Drain();

  // False where jobs run inline on the caller's thread (kWorkerThreads).
  static bool Threaded();

 private:
  void Loop();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> jobs_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace sledrun
