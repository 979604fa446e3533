// The frame order: input, scene, audio.
#include "platform/engine/step_frame.h"

#include "platform/engine/audio_source.h"
#include "platform/engine/scene.h"
#include "platform/input.h"

namespace sledrun {

void StepFrame(Scene& scene, Input& input, float dt) {
  input.NewFrame(scene.time().realtimeSinceStartup + dt);
  scene.Frame(dt);
  AudioSource::EndFrame(scene);
}

}  // namespace sledrun
