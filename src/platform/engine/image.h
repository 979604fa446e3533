// Image: a rectangle of the interface in a colour, a sprite, or a material's look (a countdown ring
// reads its fill from the material's "_Fade").
#pragma once

#include <memory>

#include "platform/engine/graphic.h"
#include "platform/engine/material_look.h"

namespace sledrun {

class Material;
class Texture;

class Image : public Graphic {
 public:
  std::shared_ptr<Texture> sprite;    // drawn over the rectangle, tinted by the colour
  std::shared_ptr<Material> material;  // when set, its kind's look fills the rectangle
  // Texels at the sprite's left and at its right drawn at the sprite's own scale (its height fills the
  // rectangle's), the columns between them stretched across the rest: a wide rounded box is painted
  // only as wide as its two ends. 0: the sprite is stretched over the whole rectangle.
  int sliceBorder = 0;

  void Populate(CanvasPainter& painter, float groupAlpha) override;

 private:
  void PopulateSliced(CanvasPainter& painter, const Affine& toScreen, Vec2 lo, Vec2 hi, Rgba tint);

  LookGeometry look_;
};

}  // namespace sledrun
