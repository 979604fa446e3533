// The rendering service: draws the frame the engine built from a scene (platform/draw_list.h), and reads
// it back for screenshots. Backends: an SDL2 window (also used offscreen for screenshots) and a headless one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/draw_list.h"
#include "util/vec.h"

namespace sledrun {

// A desktop window's place in screen points: its rectangle while windowed, and whether it is full screen.
struct WindowPlace {
  int x = 0, y = 0;
  int width = 0, height = 0;
  bool fullscreen = false;
};

// What one frame cost; the benchmark and the batching test read it.
struct RenderStats {
  int drawCalls = 0;   // geometry submissions to the graphics library, the clear excluded
  int renderers = 0;   // renderers drawn (after culling)
  int triangles = 0;
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  // Draws the frame into the back buffer: the clear, the world, then the interface over it. The frame's
  // texture bytes need only live until this returns.
  virtual void Draw(const RenderFrame& frame) = 0;
  // Readies the graphics driver for the frames to come, where it makes things on first use (a software
  // GL compiles a program for each drawing state the first time it meets it). Draws nothing that is
  // shown; called at start-up, while the scene is built on another thread.
  virtual void Prepare() {}
  // False for a renderer that would throw every frame away: nobody builds one for it.
  virtual bool DrawsFrames() const { return true; }
  // Shows the back buffer. Pacing is the loop's: this returns as soon as the library does.
  virtual void Present() = 0;
  // True when Present waits for the display's refresh (vsync, the driver's or the library's own), so
  // that a pacer needs no sleep of its own on top of it.
  virtual bool PresentWaitsForDisplay() const { return false; }
  void Render(const RenderFrame& frame) {
    Draw(frame);
    Present();
  }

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
  // Where the window is now (its rectangle the last time it was windowed); false without a window.
  virtual bool Place(WindowPlace&) const { return false; }

  // The cost of the last drawn frame.
  const RenderStats& lastFrameStats() const { return stats_; }

 protected:
  RenderStats stats_;
};

}  // namespace sledrun
