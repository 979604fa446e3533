// The draw list: one frame as the engine hands it to the renderer, plain data only, so a backend draws
// it without knowing the scene, its components or the engine's textures.
#pragma once

#include <cstdint>
#include <vector>

#include "util/vec.h"

namespace sledrun {

// Opaque: every pixel of the run is written as it is; the frame builder gives it to untextured runs whose
// colours are all fully opaque, where blending would change nothing but cost a read of every pixel.
enum class BlendMode { Alpha, Additive, Opaque };
enum class FilterMode { Point, Bilinear };

// A texture as the renderer sees it. Its identity is unique for the life of the process and its version
// changes with every write, so a backend may keep its own copy under the identity and refresh it when
// the version moves. The bytes are valid while the frame is drawn.
struct TextureView {
  uint64_t id = 0;  // 0: no texture, a plain colour
  uint64_t version = 0;
  int width = 0;
  int height = 0;
  const uint8_t* bytes = nullptr;  // R, G, B, A per texel, top row first
  FilterMode filter = FilterMode::Bilinear;

  explicit operator bool() const { return id != 0; }
};

// Laid out as the 2D backend's vertex (position, RGBA8 colour, texture coordinates); pixels with the
// origin at the top-left, y down.
struct PixelVertex {
  float x, y;
  uint8_t r, g, b, a;
  float u, v;
};

// A run of the world's triangles that share a texture and a blend mode.
struct DrawBatch {
  TextureView texture;
  BlendMode blend = BlendMode::Alpha;
  int firstVertex = 0;
  int vertexCount = 0;
  int firstIndex = 0;  // indices count from firstVertex
  int indexCount = 0;
};

// A vertex in screen pixels (origin bottom-left, y up, as the camera's screen points), for the interface.
struct ScreenVertex {
  Vec2 position;
  Rgba color;
  Vec2 uv;  // (0,0) = top-left of the texture
};

// A run of the interface's triangles, three vertices each, that share a texture and a blend mode.
struct ScreenRun {
  TextureView texture;
  BlendMode blend = BlendMode::Alpha;
  int firstVertex = 0;
  int vertexCount = 0;
};

struct RenderFrame {
  bool hasCamera = false;  // without a camera the screen is only cleared, to black
  Rgba clearColor{0, 0, 0, 1};
  bool keepAwake = false;  // the game asks for a screen that never dims while it runs
  // The world, farthest first.
  std::vector<PixelVertex> vertices;
  std::vector<int> indices;
  std::vector<DrawBatch> batches;
  int renderers = 0;  // the world's renderers in the frame (after culling)
  int triangles = 0;  // the world's triangles
  // The world's opaque triangles paint every pixel of the screen: a clear under them would be painted over.
  bool opaqueCovers = false;
  // The interface over the world, canvas by canvas, in drawing order.
  std::vector<ScreenVertex> screenVertices;
  std::vector<ScreenRun> screenRuns;
};

}  // namespace sledrun
