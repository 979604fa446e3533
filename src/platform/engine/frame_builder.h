// FrameBuilder: turns a scene into one frame of screen-space triangles — visible renderers only, farthest
// first, with consecutive renderers that share a texture and blend merged into one batch.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/material.h"
#include "platform/engine/material_look.h"
#include "platform/rendering.h"
#include "util/vec.h"

namespace sledrun {

class Scene;
class Drawable;
class Texture;

// Laid out as the 2D backend's vertex (position, RGBA8 colour, texture coordinates); pixels with the
// origin at the top-left, y down.
struct PixelVertex {
  float x, y;
  uint8_t r, g, b, a;
  float u, v;
};

struct DrawBatch {
  const Texture* texture = nullptr;  // null: plain colour
  BlendMode blend = BlendMode::Alpha;
  int firstVertex = 0;
  int vertexCount = 0;
  int firstIndex = 0;  // indices count from firstVertex
  int indexCount = 0;
};

struct RenderFrame {
  bool hasCamera = false;
  Rgba clearColor{0, 0, 0, 1};
  std::vector<PixelVertex> vertices;
  std::vector<int> indices;
  std::vector<DrawBatch> batches;
  int renderers = 0;
  int triangles = 0;
};

class FrameBuilder {
 public:
  // screen: the drawable area in pixels.
  void Build(const Scene& scene, Vec2 screen, RenderFrame& out);

  // Appends one batch of screen-space triangles (origin bottom-left, as the camera's screen points).
  static void AppendScreen(RenderFrame& frame, Vec2 screen, const std::vector<ScreenVertex>& vertices,
                           const Texture* texture, BlendMode blend);

 private:
  struct Item {
    Drawable* drawable;
    float z;
    int order;
    int index;
    Affine matrix;
    bool inside;  // wholly on screen: no triangle needs a test
  };
  void Emit(const Item& item, Vec2 screen, const Affine& view, RenderFrame& out);

  std::vector<Item> items_;
  LookGeometry look_;
};

}  // namespace sledrun
