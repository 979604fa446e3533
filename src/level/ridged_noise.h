// RidgedNoise: paints the road's kind of ridged noise into a 512 x 1 grey texture on its own
// renderer's material, checked every frame. The picture depends on the scales alone, so it is painted
// again only when one of them has changed.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "util/vec.h"

namespace sledrun {

class Drawable;
class Texture;

class RidgedNoise : public Component {
 public:
  static constexpr int kWidth = 512;

  float xOrg = 0;  // not read
  float yOrg = 0;  // not read
  float scale1 = 3;
  float scale2 = 2;
  float scale3 = 2;  // not read
  std::shared_ptr<Texture> noiseTex;
  std::vector<Rgba> pix;
  Ref<Drawable> rend;

  void Start() override;
  void Update() override { CalcNoise(); }
  void CalcNoise();

 private:
  float paintedScale1_ = -1, paintedScale2_ = -1;  // the scales the texture shows; -1: not painted
};

}  // namespace sledrun
