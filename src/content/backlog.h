// The backlog: what the scene author made ready to be made later (clips and pictures that no first
// screen shows), made on background threads once the game's first frame is on screen.
#pragma once

#include <functional>

namespace sledrun {

// Appends a job, in order of need. Each job makes something that may also be made on demand by
// whoever needs it first (a deferred clip or picture), so running it late, early or twice is harmless.
void AddToBacklog(std::function<void()> job);

// Starts a thread for this job at once: for the one thing the first frames need that is not worth
// waiting for on the way to them. Where the build has no worker threads it is the backlog's next job.
void MakeAtOnceInBackground(std::function<void()> job);

// Runs the job on the start-up workers (the CPUs the process may use, less the game's own), which
// take jobs as they come: for what the first frame shows, made while the rest of the scene is built.
void MakeSoonInBackground(std::function<void()> job);

// Starts working through the backlog (the first call only) on the CPUs the process may use, less
// the one the game runs on, behind the game's own threads. A headless run never calls it: there,
// everything is made as it is first needed.
void StartBacklog();

// Where the build has no worker threads (the web), the frame loop calls this after every frame once
// the backlog is started: it makes the next job, so that clips are ready before a ride first plays
// them. Elsewhere it does nothing.
void StepBacklog();

// Waits until every job added so far has run; for tests and benchmarks that measure what is left.
void FinishBacklog();

// Waits until no worker has a job in hand (the start-up pictures, a clip made at once, a started
// backlog), without starting the backlog: before a fork, whose child would otherwise inherit a lock
// such as the allocator's held by a thread that does not exist in it.
void FinishWorkInHand();

}  // namespace sledrun
