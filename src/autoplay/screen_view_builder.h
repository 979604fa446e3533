// Builds the ScreenView of a scene's frame: the road probed across the main camera's visible
// rectangle, the things of the level inside it, the rider's pose and the controls that can be tapped.
#pragma once

#include <vector>

#include "autoplay/screen_view.h"
#include "platform/engine/physics2d.h"

namespace sledrun {

class Scene;

// The probes across the rectangle are this far apart.
inline constexpr float kRoadSampleSpacing = 0.25f;

ScreenView ViewOfScreen(Scene& scene);
// The view of the rectangle min..max, as a camera framing exactly it would show it.
ScreenView ViewOfRectangle(Scene& scene, Vec2 min, Vec2 max);

// The same views for a caller that asks every frame: one view kept and built again in place, its
// lists and the road's probes keeping their room, so a frame's view allocates nothing.
class ScreenViewBuilder {
 public:
  const ScreenView& OfScreen(Scene& scene);
  const ScreenView& OfRectangle(Scene& scene, Vec2 min, Vec2 max);

 private:
  void Road(Scene& scene);

  ScreenView view_;
  std::vector<Vec2> origins_;
  std::vector<RaycastHit> hits_;
};

}  // namespace sledrun
