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

  void Populate(CanvasPainter& painter, float groupAlpha) override;

 private:
  LookGeometry look_;
};

}  // namespace sledrun
