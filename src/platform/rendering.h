// The rendering service: draws a scene's renderers through its main camera, and reads the frame back for
// screenshots. Backends: an SDL2 window (also used offscreen for screenshots) and a headless one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/material.h"
#include "util/vec.h"

namespace sledrun {

class Scene;
class Texture;
class Renderer;

// A vertex in screen pixels (origin bottom-left, y up, as the camera's screen points), for overlays.
struct ScreenVertex {
  Vec2 position;
  Rgba color;
  Vec2 uv;  // (0,0) = top-left of the texture
};

// What one frame cost; the benchmark and the batching test read it.
struct RenderStats {
  int drawCalls = 0;   // geometry submissions to the graphics library, the clear excluded
  int renderers = 0;   // renderers drawn (after culling)
  int triangles = 0;
};

// Something drawn over the world each frame in screen space, such as the interface canvas.
class RenderOverlay {
 public:
  virtual ~RenderOverlay() = default;
  // Called inside Draw, after the world; draw with renderer.DrawScreenTriangles.
  virtual void DrawOverlay(Renderer& renderer) = 0;
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  // Draws the scene into the back buffer through Camera::Main; without a camera it only clears.
  virtual void Draw(Scene& scene) = 0;
  // Shows the back buffer. Where vsync does not hold the pace, sleeps to keep the scene's target frame
  // rate (the app's loop need not sleep as well).
  virtual void Present() = 0;
  void Render(Scene& scene) {
    Draw(scene);
    Present();
  }

  // Screen space drawing for overlays; valid only during Draw (from RenderOverlay::DrawOverlay).
  // Three vertices per triangle; texture may be null (plain colour).
  virtual void DrawScreenTriangles(const std::vector<ScreenVertex>& vertices, const Texture* texture,
                                   BlendMode blend = BlendMode::Alpha) = 0;
  // Overlays are drawn in the order they were added; the renderer does not own them.
  void AddOverlay(RenderOverlay* overlay);
  void RemoveOverlay(RenderOverlay* overlay);

  // The drawable area in pixels (physical pixels on a high-density display).
  virtual Vec2 ScreenSize() const = 0;

  // The back buffer as RGBA8, top row first; call after Draw and before Present. False when there is
  // nothing to read (the headless backend, or no frame drawn).
  virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
  // Writes the back buffer as a PNG file (after Draw, before Present); false with one logged line on failure.
  virtual bool SavePng(const std::string& path) = 0;

  // Handles the window's events (resize, F11 fullscreen, close) and hands the rest to the backend's
  // listeners; true once the player asked to quit.
  virtual bool PumpEvents() { return false; }
  virtual void SetFullscreen(bool) {}
  virtual bool IsFullscreen() const { return false; }

  // The cost of the last drawn frame.
  const RenderStats& lastFrameStats() const { return stats_; }

 protected:
  const std::vector<RenderOverlay*>& overlays() const { return overlays_; }
  RenderStats stats_;

 private:
  std::vector<RenderOverlay*> overlays_;
};

}  // namespace sledrun
