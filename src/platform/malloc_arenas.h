// How many heaps the C library's allocator may keep for the process's threads.
#pragma once

namespace sledrun {

// Caps glibc's malloc arenas at kMallocArenas, unless the player set MALLOC_ARENA_MAX; call it before
// any thread starts. Elsewhere it does nothing.
void KeepFewMallocArenas();

// Two: the main thread's, and one shared by every other thread.
inline constexpr int kMallocArenas = 2;

}  // namespace sledrun
