// NullRenderer: the rendering service of a machine without a display; it draws nothing and has no pixels.
#pragma once

#include "platform/rendering.h"

namespace sledrun {

class NullRenderer : public Renderer {
 public:
  explicit NullRenderer(Vec2 screen = {1280, 720}) : screen_(screen) {}

  void Draw(const RenderFrame&) override { stats_ = {}; }
  bool DrawsFrames() const override { return false; }
  void Present() override {}
  Vec2 ScreenSize() const override { return screen_; }
  void SetScreenSize(Vec2 screen) { screen_ = screen; }
  bool ReadPixels(std::vector<uint8_t>&, int&, int&) override { return false; }
  bool SavePng(const std::string& path) override;

 private:
  Vec2 screen_;
};

}  // namespace sledrun
