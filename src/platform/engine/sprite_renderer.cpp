// A sprite's rectangle in local and world space.
#include "platform/engine/sprite_renderer.h"

#include "platform/engine/object.h"

namespace sledrun {

// Puts the pivot at the local origin: a size of 2 by 1 with pivot (0.5, 0.5) spans x -1 to 1 and y
// -0.5 to 0.5. flipX and flipY leave the corners unchanged.
void SpriteRenderer::LocalCorners(Vec3 out[4]) const {
  const float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
  const float x1 = x0 + size.x, y1 = y0 + size.y;
  out[0] = {x0, y0, 0};
  out[1] = {x1, y0, 0};
  out[2] = {x1, y1, 0};
  out[3] = {x0, y1, 0};
}

Bounds SpriteRenderer::bounds() const {
  const Affine& m = gameObject().WorldMatrix();
  Vec3 c[4];
  LocalCorners(c);
  Bounds out{m.Apply(c[0]), {}};
  for (int i = 1; i < 4; ++i) out.Encapsulate(m.Apply(c[i]));
  return out;
}

}  // namespace sledrun
