// The one rule for worker threads: where the build has threads, work is shared between them; on the
// web it runs inline on the page's one thread.
#pragma once

#include <functional>

namespace sledrun {

// False on the web: it is built without pthreads (a threaded page needs cross-origin isolation headers
// that a plain static host does not send), and there constructing a std::thread aborts. Everything of
// the game that would start a thread asks this first.
#ifdef __EMSCRIPTEN__
inline constexpr bool kWorkerThreads = false;
#else
inline constexpr bool kWorkerThreads = true;
#endif

// Runs work on count threads at once (the calling one among them; one where there are no worker
// threads) and returns when every one has returned. work shares its job out itself (an atomic index).
void RunOnWorkers(unsigned count, const std::function<void()>& work);

}  // namespace sledrun
