// StepFrame: one frame of the game loop in its one order. The window's loop, the headless run, the
// tests' frame driver and the benchmarks all step through it, so the order cannot drift between them.
#pragma once

namespace sledrun {

class Input;
class Scene;

// The frame of headless runs: the virtual clock advances by exactly this much a frame.
inline constexpr float kHeadlessFrameStep = 1.0f / 120.0f;

// One frame of dt real seconds: the input latches what arrived by the time the frame ends, the scene
// runs its frame, then the audio catches up with the frame and its sound starts are reported.
// Drawing is the caller's, after this returns.
void StepFrame(Scene& scene, Input& input, float dt);

}  // namespace sledrun
