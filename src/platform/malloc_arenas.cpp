// glibc gives each thread that allocates an arena of its own, up to eight per core. With the GL
// driver's rasterizer and shader pools (one thread each per core) and our start-up workers that is
// tens of arenas, each holding on to what its thread once freed: 15 MB of resident memory on 15
// cores. A steady frame allocates next to nothing, so threads sharing two arenas costs the frames nothing.
#include "platform/malloc_arenas.h"

#include <cstdlib>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace sledrun {

void KeepFewMallocArenas() {
#ifdef __GLIBC__
  if (!std::getenv("MALLOC_ARENA_MAX")) mallopt(M_ARENA_MAX, kMallocArenas);
#endif
}

}  // namespace sledrun
