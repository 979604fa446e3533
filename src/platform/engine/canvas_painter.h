// CanvasPainter: collects one canvas's triangles in screen pixels and hands them to the renderer in runs
// that share a texture and blend mode.
#pragma once

#include <vector>

#include "platform/engine/material.h"
#include "platform/engine/object.h"
#include "platform/rendering.h"
#include "util/vec.h"

namespace sledrun {

class Texture;

class CanvasPainter {
 public:
  // scaleFactor: screen pixels per canvas unit, which texts rasterise at.
  CanvasPainter(Renderer& renderer, Vec2 screen, float scaleFactor)
      : renderer_(renderer), screen_(screen), scaleFactor_(scaleFactor) {}
  ~CanvasPainter() { Flush(); }
  CanvasPainter(const CanvasPainter&) = delete;
  CanvasPainter& operator=(const CanvasPainter&) = delete;

  Vec2 screen() const { return screen_; }
  float scaleFactor() const { return scaleFactor_; }

  // Three vertices per triangle. The texture must live until Flush.
  void Triangle(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c, const Texture* texture,
                BlendMode blend = BlendMode::Alpha);
  // The local rectangle lo..hi through toScreen, uv (0,0) at its top-left. snap moves an unrotated quad
  // onto whole pixels, which keeps glyphs sharp.
  void Quad(const Affine& toScreen, Vec2 lo, Vec2 hi, Rgba color, const Texture* texture, bool snap = false);
  // Sends what is collected.
  void Flush();

 private:
  Renderer& renderer_;
  Vec2 screen_;
  float scaleFactor_;
  std::vector<ScreenVertex> pending_;
  const Texture* texture_ = nullptr;
  BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace sledrun
