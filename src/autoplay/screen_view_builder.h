// Builds the ScreenView of a scene's frame: the road probed across the main camera's visible
// rectangle, the things of the level inside it, the rider's pose and the controls that can be tapped.
#pragma once

#include "autoplay/screen_view.h"

namespace sledrun {

class Scene;

// The probes across the rectangle are this far apart.
inline constexpr float kRoadSampleSpacing = 0.25f;

ScreenView ViewOfScreen(Scene& scene);
// The view of the rectangle min..max, as a camera framing exactly it would show it.
ScreenView ViewOfRectangle(Scene& scene, Vec2 min, Vec2 max);

}  // namespace sledrun
