// Starting and joining the workers, or not starting them at all.
#include "util/workers.h"

#include <thread>
#include <vector>

namespace sledrun {

void RunOnWorkers(unsigned count, const std::function<void()>& work) {
  std::vector<std::thread> pool;
  if constexpr (kWorkerThreads)
    for (unsigned t = 1; t < count; ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
}

}  // namespace sledrun
