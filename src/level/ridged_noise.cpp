// The noise texture: three Perlin lines, the lowest of them per texel.
#include "level/ridged_noise.h"

#include <algorithm>

#include "platform/engine/drawable.h"
#include "platform/engine/material.h"
#include "platform/engine/texture.h"
#include "util/perlin.h"

namespace sledrun {
namespace {

// The scales count noise cycles per hundred texels.
constexpr float kScaleUnit = 0.01f;

}  // namespace

void RidgedNoise::Start() {
  rend = gameObject().GetComponent<Drawable>();
  noiseTex = std::make_shared<Texture>(kWidth, 1);
  pix.assign(static_cast<size_t>(noiseTex->width()), Rgba{});
  if (rend && rend->sharedMaterial) rend->sharedMaterial->SetMainTexture(noiseTex);
}

void RidgedNoise::CalcNoise() {
  if (!noiseTex || (scale1 == paintedScale1_ && scale2 == paintedScale2_)) return;
  paintedScale1_ = scale1;
  paintedScale2_ = scale2;
  for (size_t i = 0; i < pix.size(); ++i) {
    const float t = static_cast<float>(i);
    const float a = scale1 * t * kScaleUnit, b = scale2 * t * kScaleUnit;
    const float v = std::min({Perlin(a, 0), Perlin(0, b), Perlin(a, b)});
    pix[i] = {v, v, v, 1};
  }
  noiseTex->SetPixels(pix);
}

}  // namespace sledrun
