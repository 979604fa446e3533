// The authored scene: every object the game starts with, in the order their creation steps must run.
#pragma once

#include "platform/engine/scene.h"

namespace sledrun {

// Builds the start-up scene into an empty scene and wakes it (Globals first, then Init).
void BuildGameScene(Scene& scene);

}  // namespace sledrun
