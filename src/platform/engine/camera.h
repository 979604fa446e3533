// Camera: the orthographic view of the world; it looks along +z, so larger z is farther away.
#pragma once

#include "platform/engine/component.h"
#include "util/vec.h"

namespace sledrun {

class Camera : public Component {
 public:
  ~Camera() override;

  float orthographicSize = 5;  // half the view's height in world units, on a screen at least minimumAspect wide
  // A screen narrower than this (width / height) sees as wide as one this shape would, and taller: a
  // portrait phone keeps the road ahead in view. 0: the view is orthographicSize high on every screen.
  float minimumAspect = 0;
  Rgba backgroundColor{0.19f, 0.30f, 0.47f, 1};

  // Screen size in pixels (the renderer's; 1280x720 when the scene has none) and width / height.
  Vec2 pixelSize() const;
  float aspect() const;
  // Half the height of the world the view shows on a screen of this aspect.
  float ViewHalfHeight(float screenAspect) const {
    return minimumAspect > screenAspect && screenAspect > 0 ? orthographicSize * minimumAspect / screenAspect
                                                             : orthographicSize;
  }
  float ViewHalfHeight() const { return ViewHalfHeight(aspect()); }
  // The visible world rectangle's half width and half height.
  Vec2 HalfExtents() const { return {ViewHalfHeight() * aspect(), ViewHalfHeight()}; }

  // Screen points are pixels with the origin at the bottom-left and y up (as pointer positions are).
  // A screen point's z is the world depth it comes back with.
  Vec2 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec2 screen, float z = 0) const;

  // The first active camera tagged "MainCamera", else the first active camera; null when none.
  static Camera* Main(const Scene& scene);

  void Awake() override;

 private:
  const Scene* registeredIn_ = nullptr;  // the scene whose list holds this one
};

}  // namespace sledrun
