// The noise texture: made before the first frame on the renderer's material, repainted every frame.
#include "level/ridged_noise.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "level/game_world.h"

#include "platform/engine/material.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/scene.h"
#include "platform/engine/texture.h"
#include "util/perlin.h"

namespace sledrun {
namespace {

TEST(RidgedNoiseTest, PaintsTheLowestOfThreeLinesIntoItsRenderersTexture) {
  Scene scene;
  Object* o = scene.CreateObject("Noise");
  auto* r = o->AddComponent<MeshRenderer>();
  r->sharedMaterial = std::make_shared<Material>(MaterialKind::Sprite);
  auto* noise = o->AddComponent<RidgedNoise>();
  scene.Frame(1.0f / 60.0f);

  ASSERT_TRUE(noise->noiseTex);
  EXPECT_EQ(r->sharedMaterial->mainTexture(), noise->noiseTex);
  EXPECT_EQ(noise->noiseTex->width(), 512);
  EXPECT_EQ(noise->noiseTex->height(), 1);
  for (int i : {0, 1, 137, 511}) {
    const float t = static_cast<float>(i) * 0.01f;
    const float v = std::min({Perlin(3 * t, 0), Perlin(0, 2 * t), Perlin(3 * t, 2 * t)});
    const Rgba texel = noise->noiseTex->GetPixel(i, 0);
    EXPECT_NEAR(texel.r, v, 1.0f / 255 + 1e-4f) << "texel " << i;
    EXPECT_EQ(texel.r, texel.g);
    EXPECT_EQ(texel.r, texel.b);
    EXPECT_EQ(texel.a, 1.0f);
  }

  // Unchanged scales paint nothing new; a changed scale shows in the next frame.
  const uint64_t painted = noise->noiseTex->version();
  scene.Frame(1.0f / 60.0f);
  EXPECT_EQ(noise->noiseTex->version(), painted);
  const uint64_t before = noise->noiseTex->version();
  noise->scale1 = 7;
  scene.Frame(1.0f / 60.0f);
  EXPECT_GT(noise->noiseTex->version(), before);
  const float t = 300 * 0.01f;
  EXPECT_NEAR(noise->noiseTex->GetPixel(300, 0).r, std::min({Perlin(7 * t, 0), Perlin(0, 2 * t), Perlin(7 * t, 2 * t)}),
              1.0f / 255 + 1e-4f);
}

// The game's scene carries one, beside the road's generator, with its picture on its renderer's
// material and the renderer off: nothing a player sees changes.
TEST(RidgedNoiseTest, TheGameSceneCarriesOneBesideTheRoadsGenerator) {
  GameWorld world(0);
  RidgedNoise* noise = world.scene().FindComponent<RidgedNoise>();
  ASSERT_NE(noise, nullptr);
  EXPECT_EQ(noise->gameObject().parent()->name, "WaveGenerator");
  ASSERT_TRUE(noise->rend);
  EXPECT_EQ(noise->rend->sharedMaterial->mainTexture(), noise->noiseTex);
  EXPECT_FALSE(noise->rend->enabled);
  EXPECT_GT(noise->noiseTex->GetPixel(100, 0).r, 0) << "painted at the first frame";
}

}  // namespace
}  // namespace sledrun
