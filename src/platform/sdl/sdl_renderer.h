// SdlRenderer: the rendering service in an SDL2 window (resizable, high-DPI, F11 fullscreen, vsync); with
// SDL_VIDEODRIVER=offscreen the same renderer draws the headless screenshots.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/rendering.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace sledrun {

// Other SDL backends (input, device) see every window event through PumpEvents.
class SdlEventListener {
 public:
  virtual ~SdlEventListener() = default;
  virtual void OnSdlEvent(const SDL_Event& event) = 0;
};

struct SdlRendererOptions {
  int width = 1280;  // window size in points
  int height = 720;
  std::string title = "sledrun";
  bool vsync = true;
  bool fullscreen = false;
  // Refuse SDL's offscreen and dummy video drivers: SDL falls back to them by itself where no display
  // can be opened, and a window on them is never seen.
  bool needDisplay = false;
  // Where the window was at the end of the last start-up; it opens there when that still lies wholly on
  // a display, else centred at width x height.
  std::optional<WindowPlace> remembered;
  // The window now, its GL context and SDL's renderer at the first draw: where making the context
  // waits for a browser's GPU process to start, the scene's build and the first frame's painting go
  // on meanwhile instead of after it.
  bool contextAtFirstDraw = false;
};

// Whether place lies wholly inside one of the display rectangles (x, y, width, height each).
bool FitsADisplay(const WindowPlace& place, const std::vector<WindowPlace>& displays);

class SdlRenderer : public Renderer {
 public:
  // Null, with one logged line, when SDL has no video or no renderer here.
  // Null when no window can be had; why then says what SDL said.
  static std::unique_ptr<SdlRenderer> Create(const SdlRendererOptions& options = {}, std::string* why = nullptr);
  ~SdlRenderer() override;

  void Draw(const RenderFrame& frame) override;
  void Present() override;
  void Prepare() override;
  bool PresentWaitsForDisplay() const override;
  Vec2 ScreenSize() const override;
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
  bool SavePng(const std::string& path) override;
  bool PumpEvents() override;
  void SetFullscreen(bool on) override;
  bool IsFullscreen() const override { return fullscreen_; }
  bool Place(WindowPlace& out) const override;

  void AddEventListener(SdlEventListener* listener);
  void RemoveEventListener(SdlEventListener* listener);
  // Pixels per window point: mouse and touch positions arrive in points.
  float pixelDensity() const;
  // The SDL renderer's name ("opengl", "software" ...), for the log and the tests.
  std::string driverName() const;
  // How many textures the backend holds copies of.
  size_t cachedTextureCount() const { return textures_.size(); }

  SDL_Window* window() const { return window_; }
  SDL_Renderer* sdlRenderer() const { return renderer_; }

 private:
  SdlRenderer(SDL_Window* window, SDL_Renderer* renderer, const SdlRendererOptions& options);
  // SDL's renderer for the window, made now if it was left for the first draw; false (said once in
  // the log, and the run then ends) where none can be made.
  bool HasRenderer();
  struct CachedTexture {
    SDL_Texture* texture = nullptr;
    uint64_t version = 0;
    int width = 0, height = 0;
    uint64_t lastUsedFrame = 0;
  };
  SDL_Texture* Upload(const TextureView& texture);
  // One SDL_RenderGeometry call for each batch of vertices and indices.
  void Submit(const std::vector<PixelVertex>& vertices, const std::vector<int>& indices,
              const std::vector<DrawBatch>& batches);
  // One interface run in the backend's vertex layout, as one batch.
  void SubmitScreenRun(const RenderFrame& frame, const ScreenRun& run);
  void ForgetUnusedTextures();

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  bool vsync_ = true;
  bool noRenderer_ = false;  // the one left for the first draw could not be made
  bool fullscreen_ = false;
  WindowPlace windowed_;  // the rectangle while last windowed, kept through full screen
  bool frameOpen_ = false;
  uint64_t frameNumber_ = 0;
  // Scratch for the interface runs, kept between frames for its capacity.
  std::vector<PixelVertex> runVertices_;
  std::vector<int> runIndices_;
  std::vector<DrawBatch> runBatch_;
  std::unordered_map<uint64_t, CachedTexture> textures_;
  std::vector<SdlEventListener*> listeners_;
};

}  // namespace sledrun
