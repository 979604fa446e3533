// The map is one frame of the level's scene with the camera framing all of it. The interface is left
// out (it belongs to a screen, not to the level); the ruler and the path are drawn as interface
// triangles of their own, the ruler's numbers in a small block font so they need no font service.
#include "app/level_map.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>

#include "app/host.h"
#include "camera/camera_controller.h"
#include "core/globals.h"
#include "core/layers.h"
#include "level/background.h"
#include "level/finish_trigger.h"
#include "level/level.h"
#include "platform/draw_list.h"
#include "platform/engine/camera.h"
#include "platform/engine/frame_builder.h"
#include "platform/engine/physics2d.h"
#include "platform/engine/scene.h"
#include "platform/headless/memory_preferences.h"
#include "platform/headless/recorded_device.h"
#include "platform/headless/silent_audio.h"
#include "platform/sdl/sdl_renderer.h"

namespace sledrun {
namespace {

constexpr float kLargestSide = 8192;   // pixels, the largest window the renderer is asked for
constexpr float kFinestScale = 8;      // pixels per unit at most by default
constexpr float kMargin = 6;           // world units around the level's content
constexpr float kRulerBand = 44;       // pixels of ruler at the bottom
constexpr float kProbeStep = 1;        // units between the road probes that find the level's extent
constexpr Rgba kRulerBack{0.08f, 0.1f, 0.16f, 0.85f};
constexpr Rgba kRulerInk{1, 1, 1, 1};
constexpr Rgba kPathInk{0.9f, 0.1f, 0.1f, 0.9f};
constexpr float kPathWidth = 3;        // pixels

struct Box {
  Vec2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
  void Add(Vec2 p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
  }
};

// Everything the level placed, and its road probed from end to end.
Box LevelExtent(Scene& scene, const Level& level) {
  Box box;
  const float end = std::max(level.roadLengthFull, level.finishPosX);
  for (float x = 0; x <= end; x += kProbeStep)
    if (RaycastHit h = Physics2D::Raycast(scene, {x, 10000}, {0, -1}, 1e6f, Layers::kGroundMask)) box.Add(h.point);
  auto add = [&](const Object* o) {
    if (o) box.Add({o->position().x, o->position().y});
  };
  for (const Ref<Object>& c : level.coinsArray) add(c.get());
  for (const Level::Obstacle& o : level.obstacles) add(o.object.get());
  if (const Object* sky = level.cloudsContainer.get())
    for (const Object* child : sky->children()) add(child);
  add(level.bonusAircraft.get());
  if (level.finishTrigger) add(level.finishTrigger->main.get());
  box.min = box.min - Vec2{kMargin, kMargin};
  box.max = box.max + Vec2{kMargin, kMargin};
  return box;
}

void Quad(RenderFrame& f, Vec2 a, Vec2 b, Vec2 c, Vec2 d, Rgba colour) {
  ScreenRun run;
  run.firstVertex = static_cast<int>(f.screenVertices.size());
  run.vertexCount = 6;
  for (Vec2 p : {a, b, c, a, c, d}) f.screenVertices.push_back({p, colour, {0, 0}});
  f.screenRuns.push_back(run);
}

void Rect(RenderFrame& f, Vec2 min, Vec2 max, Rgba colour) {
  Quad(f, min, {max.x, min.y}, max, {min.x, max.y}, colour);
}

// Digits three blocks wide and five high, a row a string from the top.
constexpr std::array<std::array<const char*, 5>, 10> kDigits{{
    {"###", "#.#", "#.#", "#.#", "###"}, {".#.", "##.", ".#.", ".#.", "###"}, {"###", "..#", "###", "#..", "###"},
    {"###", "..#", "###", "..#", "###"}, {"#.#", "#.#", "###", "..#", "..#"}, {"###", "#..", "###", "..#", "###"},
    {"###", "#..", "###", "#.#", "###"}, {"###", "..#", ".#.", ".#.", ".#."}, {"###", "#.#", "###", "#.#", "###"},
    {"###", "#.#", "###", "..#", "###"},
}};

// The number with its bottom-left corner at at, in blocks of this many pixels.
void Number(RenderFrame& f, int n, Vec2 at, float block) {
  const std::string text = std::to_string(n);
  for (size_t i = 0; i < text.size(); ++i) {
    const auto& glyph = kDigits[static_cast<size_t>(text[i] - '0')];
    const float left = at.x + static_cast<float>(i) * 4 * block;
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 3; ++col)
        if (glyph[static_cast<size_t>(row)][col] == '#') {
          const Vec2 lo{left + static_cast<float>(col) * block, at.y + static_cast<float>(4 - row) * block};
          Rect(f, lo, lo + Vec2{block, block}, kRulerInk);
        }
  }
}

// Ticks every 10 units, longer every 50, numbered every 100 (every 50 where units are wide).
void Ruler(RenderFrame& f, const Camera& camera, Vec2 screen, float minX, float maxX, float scale) {
  Rect(f, {0, 0}, {screen.x, kRulerBand}, kRulerBack);
  Rect(f, {0, kRulerBand - 2}, {screen.x, kRulerBand}, kRulerInk);
  const int numberEvery = scale * 50 >= 120 ? 50 : 100;
  for (int x = static_cast<int>(std::ceil(minX / 10)) * 10; x <= maxX; x += 10) {
    const float px = camera.WorldToScreenPoint({static_cast<float>(x), 0, 0}).x;
    const float len = x % 50 == 0 ? 16 : 8;
    Rect(f, {px - 1, kRulerBand - 2 - len}, {px + 1, kRulerBand - 2}, kRulerInk);
    if (x % numberEvery == 0 && x >= 0) Number(f, x, {px + 4, 6}, 3);
  }
}

void Path(RenderFrame& f, const Camera& camera, const std::vector<Vec2>& path) {
  for (size_t i = 1; i < path.size(); ++i) {
    const Vec2 a = camera.WorldToScreenPoint({path[i - 1].x, path[i - 1].y, 0});
    const Vec2 b = camera.WorldToScreenPoint({path[i].x, path[i].y, 0});
    Vec2 d = b - a;
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    if (len < 1e-3f) continue;
    const Vec2 n{-d.y / len * kPathWidth * 0.5f, d.x / len * kPathWidth * 0.5f};
    Quad(f, a - n, b - n, b + n, a + n, kPathInk);
  }
}

}  // namespace

void FrameView(Scene& scene, Vec2 centre, float halfHeight) {
  Camera* camera = Camera::Main(scene);
  if (!camera) return;
  camera->gameObject().SetPosition({centre.x, centre.y, camera->gameObject().position().z});
  camera->orthographicSize = halfHeight;
  // The controller sized the sky for the old view.
  Globals::Of(scene).cameraController->FitBackdrop();
}

float DefaultMapScale(Vec2 worldSize) {
  return std::min({kFinestScale, kLargestSide / worldSize.x, (kLargestSide - kRulerBand) / worldSize.y});
}

int DrawLevelMap(int n, const std::string& file, float scale, const std::vector<Vec2>& path) {
  // The level's extent first, in a scene that draws nothing; then the picture, sized to it.
  Box box;
  {
    Host probe(StoreOnlyBackends(std::make_unique<MemoryPreferences>()));
    probe.StartGame(n);
    probe.Frame(0.0f);
    const Level* level = Globals::Of(probe.scene()).currentLevel.get();
    if (!level) return 1;
    box = LevelExtent(probe.scene(), *level);
  }
  for (Vec2 p : path) box.Add(p);
  const Vec2 size = box.max - box.min;
  if (scale <= 0) scale = DefaultMapScale(size);
  const int width = static_cast<int>(std::ceil(size.x * scale));
  const int height = static_cast<int>(std::ceil(size.y * scale + kRulerBand));
  if (width > kLargestSide || height > kLargestSide) {
    std::fprintf(stderr, "sledrun: --map: %d x %d pixels is larger than %d on a side; ask for a smaller --scale\n",
                 width, height, static_cast<int>(kLargestSide));
    return 2;
  }

  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  SdlRendererOptions o;
  o.width = width;
  o.height = height;
  o.vsync = false;
  std::string why;
  std::unique_ptr<SdlRenderer> renderer = SdlRenderer::Create(o, &why);
  if (!renderer) {
    std::fprintf(stderr, "sledrun: --map: no offscreen renderer (%s)\n", why.c_str());
    return 1;
  }
  Backends b;
  b.prefs = std::make_unique<MemoryPreferences>();
  b.renderer = std::unique_ptr<Renderer>(std::move(renderer));
  b.input = std::make_unique<QueuedInput>();
  b.audio = std::make_unique<SilentAudio>();
  b.device = std::make_unique<RecordedDevice>();
  Host host(std::move(b));
  host.StartGame(n);
  host.Frame(0.0f);
  Scene& scene = host.scene();
  Renderer& r = *host.renderer();
  // The foreground strips pass in front of the road as the camera moves, and the rows of hills and
  // mountains are laid out for the view that follows the rider: on a map the first would hide the
  // road and the second stand in one patch of sky.
  if (Level* level = Globals::Of(scene).currentLevel.get()) {
    if (Object* fg = level->foregroundContainer.get()) fg->SetActive(false);
    if (Background* rows = level->background.get()) rows->gameObject().SetActive(false);
  }
  const Vec2 screen = r.ScreenSize();
  // The ruler's band lies under the level: the view reaches that much lower.
  const float band = kRulerBand / scale;
  FrameView(scene, {(box.min.x + box.max.x) / 2, (box.min.y - band + box.max.y) / 2}, (size.y + band) / 2);
  FrameBuilder builder;
  RenderFrame frame;
  builder.Build(scene, screen, frame);
  frame.screenVertices.clear();
  frame.screenRuns.clear();
  const Camera& camera = *Camera::Main(scene);
  Path(frame, camera, path);
  Ruler(frame, camera, screen, box.min.x, box.max.x, scale);
  r.Draw(frame);
  if (!r.SavePng(file)) return 1;
  r.Present();
  return 0;
}

}  // namespace sledrun
