// The start-up workers' wait: a fork's parent must not go on while a worker still holds a job.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "content/backlog.h"
#include "util/workers.h"

namespace sledrun {
namespace {

TEST(Backlog, WorkInHandIsFinishedBeforeTheWaitReturns) {
  if constexpr (!kWorkerThreads) GTEST_SKIP() << "no workers to wait for";
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<bool> started = false, done = false;
  MakeSoonInBackground([&, released] {
    started = true;
    released.wait();
    done = true;
  });
  while (!started) std::this_thread::yield();

  auto waiting = std::async(std::launch::async, [] { FinishWorkInHand(); });
  EXPECT_EQ(waiting.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout)
      << "the wait returned while a worker held its job";
  release.set_value();
  waiting.get();
  EXPECT_TRUE(done);
}

}  // namespace
}  // namespace sledrun
