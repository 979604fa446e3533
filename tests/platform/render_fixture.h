// A scene drawn by the real SDL2 renderer on the offscreen driver, read back pixel by pixel.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/frame_builder.h"
#include "platform/engine/material.h"
#include "platform/engine/mesh.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/scene.h"
#include "platform/sdl/sdl_renderer.h"

namespace sledrun {

struct Pixel {
  int r, g, b, a;
  friend bool operator==(const Pixel&, const Pixel&) = default;
};

inline std::ostream& operator<<(std::ostream& os, const Pixel& p) {
  return os << "(" << p.r << "," << p.g << "," << p.b << "," << p.a << ")";
}

inline Pixel ToPixel(Rgba c) {
  auto b = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
  return {b(c.r), b(c.g), b(c.b), 255};
}

// 320x180 pixels; the camera at the origin with orthographic size 5 shows x in -8.9..8.9 and y in -5..5,
// 18 pixels to the unit.
class OffscreenRender : public ::testing::Test {
 protected:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 180;

  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    SdlRendererOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.vsync = false;
    renderer = SdlRenderer::Create(o);
    ASSERT_NE(renderer, nullptr) << "the offscreen video driver is missing";
    Services s;
    s.renderer = renderer.get();
    scene = std::make_unique<Scene>(s);
    cameraObject = scene->CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->SetPosition({0, 0, -10});
    camera = cameraObject->AddComponent<Camera>();
    camera->backgroundColor = kBackground;
  }

  void TearDown() override {
    scene.reset();
    renderer.reset();
  }

  // A mesh renderer showing an axis-aligned rectangle of the given size, centred at position.
  MeshRenderer* AddQuad(Vec3 position, Vec2 size, std::shared_ptr<Material> material, const char* name = "quad") {
    Object* o = scene->CreateObject(name);
    o->SetPosition(position);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = QuadMesh(size);
    r->sharedMaterial = std::move(material);
    return r;
  }

  static std::shared_ptr<Mesh> QuadMesh(Vec2 size) {
    auto m = std::make_shared<Mesh>();
    const float hx = size.x / 2, hy = size.y / 2;
    m->vertices = {{-hx, -hy, 0}, {hx, -hy, 0}, {hx, hy, 0}, {-hx, hy, 0}};
    m->uv = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    m->triangles = {0, 1, 2, 0, 2, 3};
    return m;
  }

  static std::shared_ptr<Material> Solid(Rgba c) {
    auto m = std::make_shared<Material>(MaterialKind::Solid);
    m->SetColor(c);
    return m;
  }

  // Draws the scene's frame and keeps its pixels (the frame is presented afterwards).
  void DrawFrame() {
    builder.Build(*scene, renderer->ScreenSize(), frame);
    DrawFrame(frame);
  }
  void DrawFrame(const RenderFrame& built) {
    renderer->Draw(built);
    int w = 0, h = 0;
    ASSERT_TRUE(renderer->ReadPixels(pixels, w, h));
    ASSERT_EQ(w, kWidth);
    ASSERT_EQ(h, kHeight);
    renderer->Present();
  }

  // x from the left, y from the top, in pixels.
  Pixel At(int x, int y) const {
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * kWidth + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  // The pixel under a world point.
  Pixel AtWorld(Vec2 w) const {
    const Vec2 s = camera->WorldToScreenPoint({w.x, w.y, 0});
    return At(static_cast<int>(s.x), static_cast<int>(kHeight - s.y));
  }

  static constexpr Rgba kBackground{0, 0, 0.4f, 1};
  std::unique_ptr<SdlRenderer> renderer;
  std::unique_ptr<Scene> scene;
  FrameBuilder builder;
  RenderFrame frame;
  Object* cameraObject = nullptr;
  Camera* camera = nullptr;
  std::vector<uint8_t> pixels;
};

// Channels within a couple of steps: rasterisers round colours differently.
MATCHER_P(NearPixel, expected, "") {
  return std::abs(arg.r - expected.r) <= 2 && std::abs(arg.g - expected.g) <= 2 && std::abs(arg.b - expected.b) <= 2;
}

}  // namespace sledrun
