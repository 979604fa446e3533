// FrameBuilder: turns a scene into the draw list the renderer is handed — the world's visible renderers
// farthest first, consecutive ones that share a texture and blend merged into one batch, then every
// canvas of the scene over them.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/draw_list.h"
#include "platform/engine/hidden_cut.h"
#include "platform/engine/material_look.h"
#include "util/vec.h"

namespace sledrun {

class Drawable;
class Renderer;
class Scene;

class FrameBuilder {
 public:
  // screen: the drawable area in pixels. The canvases lay themselves out as they are drawn.
  void Build(Scene& scene, Vec2 screen, RenderFrame& out);
  // Builds the scene's frame for the renderer's screen and hands it over (Present shows it).
  void Draw(Scene& scene, Renderer& renderer);
  // The frame Draw built last.
  const RenderFrame& frame() const { return frame_; }

 private:
  struct Item {
    Drawable* drawable;
    float z;
    int order;
    int index;
    Affine matrix;
    bool inside;  // wholly on screen: no triangle needs a test
  };
  void BuildWorld(const Scene& scene, Vec2 screen, RenderFrame& out);
  void Emit(const Item& item, Vec2 screen, const Affine& view, RenderFrame& out);

  std::vector<Item> items_;
  std::vector<DrawPiece> pieces_;
  HiddenCut hiddenCut_;
  LookGeometry look_;
  RenderFrame frame_;
};

}  // namespace sledrun
