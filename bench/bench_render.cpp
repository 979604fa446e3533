// What a frame of a level's worth of renderers costs: building it on the CPU, and drawing it with the SDL2
// renderer on the offscreen driver (draw calls, triangles and time per frame).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <memory>

#include "platform/engine/camera.h"
#include "platform/engine/frame_builder.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/scene.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/texture.h"
#include "platform/sdl/sdl_renderer.h"

namespace {

using namespace sledrun;

// Lays the vertices in pairs, top at 2i and bottom 50 units below at 2i + 1, so that the index
// loop can walk them as a strip. Ribbon(800) gives 1600 vertices spanning x 0 to 399.5 and 1598
// triangles; with fewer than two columns there are no triangles.
std::shared_ptr<Mesh> Ribbon(int columns) {
  auto m = std::make_shared<Mesh>();
  for (int i = 0; i < columns; ++i) {
    const float x = 0.5f * i, y = -0.1f * x + 2 * std::sin(0.2f * x);
    m->vertices.insert(m->vertices.end(), {{x, y, 0}, {x, y - 50, 0}});
    m->normals.insert(m->normals.end(), {{0, 1, 0}, {0, -1, 0}});
  }
  for (int j = 0; j + 2 < 2 * columns; ++j) {
    // Every second triangle of a strip would turn the other way, so the odd ones swap their outer
    // indices: j = 0 gives 0, 2, 1 and j = 1 gives 2, 3, 1, both clockwise.
    if (j % 2 == 0) {
      m->triangles.insert(m->triangles.end(), {j, j + 2, j + 1});
    } else {
      m->triangles.insert(m->triangles.end(), {j + 1, j + 2, j});
    }
  }
  return m;
}

// Two tiers that overlap between y 0.8 and 1.2, with no vertex shared between them.
std::shared_ptr<Mesh> Pine() {
  auto m = std::make_shared<Mesh>();
  m->vertices = {{-0.6f, 0, 0}, {0.6f, 0, 0}, {0, 1.2f, 0}, {-0.45f, 0.8f, 0}, {0.45f, 0.8f, 0}, {0, 2, 0}};
  m->triangles = {0, 1, 2, 3, 4, 5};
  return m;
}

// About a level's view: 6 road waves and their foreground strips, 250 pines in two materials, 38 sprites
// in two textures, a sky; 300 renderers, most of them inside the view.
void BuildLevel(Scene& scene) {
  Object* cam = scene.CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->SetPosition({60, -5, -10});
  cam->AddComponent<Camera>()->orthographicSize = 8;

  auto road = std::make_shared<Material>(MaterialKind::Road);
  road->SetColor("_ColorGrad1", {0.95f, 0.97f, 1, 1});
  road->SetColor("_ColorGrad2", {0.3f, 0.35f, 0.5f, 1});
  auto ribbon = Ribbon(800);
  for (int i = 0; i < 12; ++i) {
    Object* o = scene.CreateObject("Wave Road");
    // The integer division puts strips in pairs at the same x, 60 apart: i = 4 and i = 5 both land
    // at x -80, at z 0 and -1. All twelve share one mesh and one material.
    o->SetPosition({-200.0f + 60 * (i / 2), 0, (i % 2) ? -1.0f : 0.0f});
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = ribbon;
    r->sharedMaterial = road;
  }
  std::shared_ptr<Material> pines[2];
  for (auto& p : pines) {
    p = std::make_shared<Material>(MaterialKind::VerticalGradient);
    p->SetColor("_Color", {0.2f, 0.4f, 0.3f, 1});
    p->SetColor("_Color2", {0.1f, 0.2f, 0.2f, 1});
  }
  auto pine = Pine();
  for (int i = 0; i < 249; ++i) {
    Object* o = scene.CreateObject("Pine");
    // Depth repeats every 5 pines and material every 2, so each depth holds both materials: i = 0
    // and i = 5 are both at z 2 but differ in material.
    o->SetPosition({45.0f + 0.12f * i, -8 + 0.05f * i, 2.0f + (i % 5)});
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = pine;
    r->sharedMaterial = pines[i % 2];
  }
  std::shared_ptr<Texture> textures[2] = {Texture::FromPixels(16, 16, std::vector<Rgba>(256, {1, 0.8f, 0.2f, 1})),
                                          Texture::FromPixels(8, 8, std::vector<Rgba>(64, {0.9f, 0.9f, 1, 1}))};
  for (int i = 0; i < 38; ++i) {
    Object* o = scene.CreateObject("Coin");
    o->SetPosition({50.0f + 0.5f * i, -3, -0.5f});
    auto* s = o->AddComponent<SpriteRenderer>();
    // The first 19 sprites take texture 0 and the next 19 texture 1; more than 38 sprites would
    // index past the array.
    s->texture = textures[i / 19];
    s->size = {0.5f, 0.5f};
  }
  auto sky = std::make_shared<Material>(MaterialKind::VerticalGradient);
  Object* backdrop = scene.CreateObject("Sky");
  backdrop->SetPosition({60, -5, 100});
  auto* sr = backdrop->AddComponent<MeshRenderer>();
  sr->mesh = std::make_shared<Mesh>();
  // Centred on the camera's x and y, with a half-height equal to its orthographicSize of 8.
  sr->mesh->vertices = {{-15, -8, 0}, {15, -8, 0}, {15, 8, 0}, {-15, 8, 0}};
  sr->mesh->triangles = {0, 1, 2, 0, 2, 3};
  sr->sharedMaterial = sky;
}

void BM_BuildFrame(benchmark::State& state) {
  Scene scene;
  BuildLevel(scene);
  // Builder and frame outlive the iterations, so any room they keep is reused rather than made
  // anew in each one.
  FrameBuilder builder;
  RenderFrame frame;
  for (auto _ : state) {
    builder.Build(scene, {1280, 720}, frame);
    benchmark::DoNotOptimize(frame.vertices.data());
  }
  state.counters["batches"] = static_cast<double>(frame.batches.size());
  state.counters["renderers"] = frame.renderers;
  state.counters["triangles"] = frame.triangles;
}
BENCHMARK(BM_BuildFrame)->Unit(benchmark::kMicrosecond);

void BM_DrawFrameOffscreen(benchmark::State& state) {
  // Must be set before the renderer is created, since SDL reads it when its video starts; the 1
  // overrides a value already in the environment.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
  SdlRendererOptions o;
  // With vsync on, Present could wait for a refresh, and that wait would be timed.
  o.vsync = false;
  auto renderer = SdlRenderer::Create(o);
  if (!renderer) {
    state.SkipWithError("no offscreen renderer");
    return;
  }
  // The scene is handed a plain pointer; the renderer is declared first, so it is destroyed after
  // the scene.
  Services services;
  services.renderer = renderer.get();
  Scene scene(services);
  BuildLevel(scene);
  FrameBuilder builder;
  for (auto _ : state) {
    builder.Draw(scene, *renderer);
    renderer->Present();
  }
  // Figures of the last frame alone, not sums; the loop never changes the scene between frames.
  const RenderStats& s = renderer->lastFrameStats();
  state.counters["draw_calls"] = s.drawCalls;
  state.counters["renderers"] = s.renderers;
  state.counters["triangles"] = s.triangles;
  state.SetLabel(renderer->driverName());
}
BENCHMARK(BM_DrawFrameOffscreen)->Unit(benchmark::kMillisecond);

}  // namespace
