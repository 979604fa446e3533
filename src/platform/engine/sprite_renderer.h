// SpriteRenderer: a textured, tinted rectangle of a given world size around a pivot of its object.
#pragma once

#include <memory>

#include "platform/engine/drawable.h"
#include "platform/engine/texture.h"

namespace sledrun {

class SpriteRenderer : public Drawable {
 public:
  std::shared_ptr<Texture> texture;  // null: the material's "_MainTex", else a plain rectangle
  Rgba color;                        // multiplies the material's colour
  Vec2 size{1, 1};                   // in the object's local units
  Vec2 pivot{0.5f, 0.5f};            // the point of the rectangle at the object's origin, (0,0) bottom-left
  bool flipX = false;
  bool flipY = false;

  // The rectangle's four corners in local space, counter-clockwise from the bottom-left.
  void LocalCorners(Vec3 out[4]) const;
  Bounds bounds() const override;
  const SpriteRenderer* AsSpriteRenderer() const override { return this; }
};

}  // namespace sledrun
