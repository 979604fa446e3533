// How many CPUs this process may run on: what a pool of worker threads should be sized by.
#pragma once

namespace sledrun {

// The CPUs in the process's affinity mask (what `taskset` or a container allows), at least 1; the
// machine's count where the system has no such mask.
unsigned UsableCpuCount();

}  // namespace sledrun
