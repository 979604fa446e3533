// The rider as the player sees it, drawn by the real renderer offscreen: on the launch pad before the
// start, and thrown off as a ragdoll after the crash at the stone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/engine/camera.h"
#include "platform/sdl/sdl_renderer.h"
#include "player/rider_world.h"

namespace sledrun {
namespace {

class RiderOnScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    SdlRendererOptions o;
    o.width = 640;
    o.height = 360;
    o.vsync = false;
    renderer = SdlRenderer::Create(o);
    ASSERT_NE(renderer, nullptr);
  }

  // How many pixels within radius of a world point have the colour (give or take a shade).
  int PixelsOfColour(RiderWorld& w, Vec3 world, int radius, Rgba colour) {
    w.Draw();
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    EXPECT_TRUE(renderer->ReadPixels(rgba, width, height));
    renderer->Present();
    const Vec2 s = Camera::Main(w.scene())->WorldToScreenPoint(world);
    const int cx = static_cast<int>(s.x), cy = height - 1 - static_cast<int>(s.y);  // rows from the top
    int count = 0;
    for (int y = cy - radius; y <= cy + radius; ++y)
      for (int x = cx - radius; x <= cx + radius; ++x) {
        if (x < 0 || y < 0 || x >= width || y >= height) continue;
        const uint8_t* p = &rgba[static_cast<size_t>((y * width + x) * 4)];
        auto near = [](uint8_t got, float want) { return std::abs(got - want * 255) < 40; };
        if (near(p[0], colour.r) && near(p[1], colour.g) && near(p[2], colour.b)) ++count;
      }
    return count;
  }

  std::unique_ptr<SdlRenderer> renderer;
};

// Rider 0's red coat.
constexpr Rgba kCoat{0.86f, 0.17f, 0.16f, 1};

TEST_F(RiderOnScreen, TheRiderWaitsInPlainViewOnTheLaunchPad) {
  RiderWorld w(0, renderer.get());
  w.Seconds(0.5f);
  const Vec3 chest = w.player().character->TransformPoint({0, 0.35f, 0});
  EXPECT_GT(PixelsOfColour(w, chest, 6, kCoat), 40);
}

TEST_F(RiderOnScreen, AfterTheCrashTheRagdollIsInView) {
  RiderWorld w(0, renderer.get());
  w.Start();
  ASSERT_TRUE(w.RunUntil([&] { return w.crashed(); }, 12));
  w.Seconds(0.4f);
  const Object& trunk = w.player().ragdoll->rb_Body->gameObject();
  EXPECT_GT(PixelsOfColour(w, trunk.TransformPoint({0, 0.35f, 0}), 4, kCoat), 8);
}

}  // namespace
}  // namespace sledrun
