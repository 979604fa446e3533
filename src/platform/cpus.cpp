// std::thread::hardware_concurrency() counts the machine's CPUs even under `taskset -c 0`; the
// affinity mask is what the scheduler will actually give us.
#include "platform/cpus.h"

#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

namespace sledrun {

unsigned UsableCpuCount() {
#ifdef __linux__
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) == 0) {
    const int n = CPU_COUNT(&set);
    if (n > 0) return static_cast<unsigned>(n);
  }
#endif
  const unsigned n = std::thread::hardware_concurrency();
  return n > 0 ? n : 1;
}

}  // namespace sledrun
