// CanvasPainter: collects one canvas's triangles in screen pixels into the frame's interface runs, one
// run for each stretch that shares a texture and blend mode.
#pragma once

#include <vector>

#include "platform/draw_list.h"
#include "platform/engine/object.h"
#include "util/vec.h"

namespace sledrun {

class Texture;

class CanvasPainter {
 public:
  // scaleFactor: screen pixels per canvas unit, which texts rasterise at.
  CanvasPainter(RenderFrame& frame, Vec2 screen, float scaleFactor)
      : frame_(frame), screen_(screen), scaleFactor_(scaleFactor) {}
  ~CanvasPainter() { Flush(); }
  CanvasPainter(const CanvasPainter&) = delete;
  CanvasPainter& operator=(const CanvasPainter&) = delete;

  Vec2 screen() const { return screen_; }
  float scaleFactor() const { return scaleFactor_; }

  // Three vertices per triangle. The texture must live until the frame is drawn.
  void Triangle(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c, const Texture* texture,
                BlendMode blend = BlendMode::Alpha);
  // The local rectangle lo..hi through toScreen, uv (0,0) at its top-left. snap moves an unrotated quad
  // onto whole pixels, which keeps glyphs sharp.
  void Quad(const Affine& toScreen, Vec2 lo, Vec2 hi, Rgba color, const Texture* texture, bool snap = false);
  // Closes the run being collected.
  void Flush();

 private:
  RenderFrame& frame_;
  Vec2 screen_;
  float scaleFactor_;
  int runStart_ = -1;  // the first vertex of the open run; -1: none open
  const Texture* texture_ = nullptr;
  BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace sledrun
