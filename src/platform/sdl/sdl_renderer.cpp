// The SDL2 renderer: one SDL_RenderGeometry call per batch of the frame the engine built, the world's
// and then each interface run.
#include "platform/sdl/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>

#include "platform/log.h"

namespace sledrun {

// The frame's vertices go to SDL as they are, without a copy.
static_assert(sizeof(PixelVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(PixelVertex, x) == offsetof(SDL_Vertex, position));
static_assert(offsetof(PixelVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(PixelVertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {

// Textures nobody drew for this many frames are freed: the game makes small ones now and then.
constexpr uint64_t kTextureGraceFrames = 300;

SDL_BlendMode ToSdl(BlendMode b) {
  switch (b) {
    case BlendMode::Additive: return SDL_BLENDMODE_ADD;
    case BlendMode::Opaque: return SDL_BLENDMODE_NONE;
    case BlendMode::Alpha: break;
  }
  return SDL_BLENDMODE_BLEND;
}

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// The first of SDL's render drivers, the one SDL_CreateRenderer picks: when it draws with OpenGL the
// window is made for it, or SDL destroys the window and makes it again (a probe window flashes).
bool FirstDriverIsGl() {
  SDL_RendererInfo info;
  if (SDL_GetNumRenderDrivers() < 1 || SDL_GetRenderDriverInfo(0, &info) != 0 || !info.name) return false;
  const std::string name = info.name;
  return name == "opengl" || name == "opengles2" || name == "opengles";
}

// Where the GL driver has no swap control, SDL's "vsync" sleeps inside every present to the display's
// 60 Hz, and the game's own pacer, which holds the rate the game asks for, never runs: turn it off.
void KeepVsyncOnlyWhereTheDriverSyncs(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_PRESENTVSYNC)) return;
  const std::string name = info.name ? info.name : "";
  if (name.rfind("opengl", 0) != 0) return;
  if (SDL_GL_GetSwapInterval() == 0) {
    SDL_RenderSetVSync(renderer, 0);
    LogLine("render: the display driver has no swap control; the game paces its own frames");
  }
}

// The accelerated renderer, or SDL's software one where that cannot be had; null where neither can.
SDL_Renderer* MakeSdlRenderer(SDL_Window* window, bool vsync) {
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
  if (!renderer) {
    LogLine(std::string("no accelerated renderer (") + SDL_GetError() + "), drawing in software");
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (renderer) KeepVsyncOnlyWhereTheDriverSyncs(renderer);
  return renderer;
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::Create(const SdlRendererOptions& options, std::string* why) {
  auto fail = [why](std::string reason) {
    if (why) *why = reason;
    else LogLine(reason);
  };
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    fail(std::string("no video: ") + SDL_GetError());
    return nullptr;
  }
  if (options.needDisplay) {
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy") {
      const char* display = std::getenv("DISPLAY");
      const char* wayland = std::getenv("WAYLAND_DISPLAY");
      fail("SDL has only its \"" + driver + "\" video driver here" +
           (!display && !wayland ? std::string(": neither DISPLAY nor WAYLAND_DISPLAY is set") : std::string()));
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      return nullptr;
    }
  }
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  int width = options.width, height = options.height;
  bool fullscreen = options.fullscreen;
  if (options.remembered) {
    std::vector<WindowPlace> displays;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
      SDL_Rect r;
      if (SDL_GetDisplayBounds(i, &r) == 0) displays.push_back({r.x, r.y, r.w, r.h, false});
    }
    // A window left on a display that has gone (or grown past every one left) opens centred at its
    // default size, never somewhere it cannot be seen or reached.
    if (FitsADisplay(*options.remembered, displays)) {
      x = options.remembered->x;
      y = options.remembered->y;
      width = options.remembered->width;
      height = options.remembered->height;
    }
    fullscreen = fullscreen || options.remembered->fullscreen;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (FirstDriverIsGl()) flags |= SDL_WINDOW_OPENGL;
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), x, y, std::max(1, width), std::max(1, height), flags);
  if (!window) {
    fail(std::string("no window: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_Renderer* renderer = nullptr;
  if (!options.contextAtFirstDraw) {
    renderer = MakeSdlRenderer(window, options.vsync);
    if (!renderer) {
      fail(std::string("no renderer: ") + SDL_GetError());
      SDL_DestroyWindow(window);
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      return nullptr;
    }
  }
  auto out = std::unique_ptr<SdlRenderer>(new SdlRenderer(window, renderer, options));
  out->fullscreen_ = fullscreen;
  // Until the window is seen windowed, its windowed rectangle is the one it was opened with.
  SDL_GetWindowPosition(window, &out->windowed_.x, &out->windowed_.y);
  out->windowed_.width = std::max(1, width);
  out->windowed_.height = std::max(1, height);
  return out;
}

bool FitsADisplay(const WindowPlace& p, const std::vector<WindowPlace>& displays) {
  if (p.width <= 0 || p.height <= 0) return false;
  return std::any_of(displays.begin(), displays.end(), [&](const WindowPlace& d) {
    return p.x >= d.x && p.y >= d.y && p.x + p.width <= d.x + d.width && p.y + p.height <= d.y + d.height;
  });
}

bool SdlRenderer::Place(WindowPlace& out) const {
  out = windowed_;
  out.fullscreen = fullscreen_;
  return true;
}

SdlRenderer::SdlRenderer(SDL_Window* window, SDL_Renderer* renderer, const SdlRendererOptions& options)
    : window_(window), renderer_(renderer), vsync_(options.vsync) {}

bool SdlRenderer::HasRenderer() {
  if (renderer_) return true;
  if (noRenderer_) return false;
  renderer_ = MakeSdlRenderer(window_, vsync_);
  if (!renderer_) {
    noRenderer_ = true;
    LogLine(std::string("no renderer: ") + SDL_GetError());
  }
  return renderer_ != nullptr;
}

SdlRenderer::~SdlRenderer() {
  for (auto& [id, t] : textures_) SDL_DestroyTexture(t.texture);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vec2 SdlRenderer::ScreenSize() const {
  int w = 0, h = 0;
  // Before its renderer exists, the window's drawable: the size that renderer's output will have.
  if (!renderer_) SDL_GL_GetDrawableSize(window_, &w, &h);
  if ((!renderer_ && (w <= 0 || h <= 0)) || (renderer_ && SDL_GetRendererOutputSize(renderer_, &w, &h) != 0))
    SDL_GetWindowSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

float SdlRenderer::pixelDensity() const {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  const Vec2 px = ScreenSize();
  return ww > 0 ? px.x / static_cast<float>(ww) : 1.0f;
}

std::string SdlRenderer::driverName() const {
  SDL_RendererInfo info;
  return renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "";
}

SDL_Texture* SdlRenderer::Upload(const TextureView& texture) {
  CachedTexture& c = textures_[texture.id];
  if (c.texture && (c.width != texture.width || c.height != texture.height)) {
    SDL_DestroyTexture(c.texture);
    c.texture = nullptr;
  }
  if (!c.texture) {
    c.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture.width,
                                  texture.height);
    if (!c.texture) {
      LogLine(std::string("texture not made: ") + SDL_GetError());
      textures_.erase(texture.id);
      return nullptr;
    }
    c.width = texture.width;
    c.height = texture.height;
    c.version = 0;
  }
  if (c.version != texture.version) {
    SDL_UpdateTexture(c.texture, nullptr, texture.bytes, texture.width * 4);
    SDL_SetTextureScaleMode(c.texture, texture.filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    c.version = texture.version;
  }
  c.lastUsedFrame = frameNumber_;
  return c.texture;
}

void SdlRenderer::ForgetUnusedTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (frameNumber_ - it->second.lastUsedFrame > kTextureGraceFrames) {
      SDL_DestroyTexture(it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlRenderer::Submit(const std::vector<PixelVertex>& vertices, const std::vector<int>& indices,
                         const std::vector<DrawBatch>& batches) {
  for (const DrawBatch& b : batches) {
    SDL_Texture* t = b.texture ? Upload(b.texture) : nullptr;
    if (b.texture && !t) continue;
    if (t) {
      SDL_SetTextureBlendMode(t, ToSdl(b.blend));
    } else {
      SDL_SetRenderDrawBlendMode(renderer_, ToSdl(b.blend));
    }
    const auto* v = reinterpret_cast<const SDL_Vertex*>(vertices.data() + b.firstVertex);
    if (SDL_RenderGeometry(renderer_, t, v, b.vertexCount, indices.data() + b.firstIndex, b.indexCount) == 0) {
      stats_.drawCalls++;
    }
    stats_.triangles += b.indexCount / 3;
  }
}

void SdlRenderer::SubmitScreenRun(const RenderFrame& frame, const ScreenRun& run) {
  const int n = run.vertexCount / 3 * 3;
  if (n == 0) return;
  // The interface's pixels have y up from the bottom edge; SDL's run down from the top.
  const float height = ScreenSize().y;
  runVertices_.clear();
  runIndices_.clear();
  for (int i = 0; i < n; ++i) {
    const ScreenVertex& v = frame.screenVertices[run.firstVertex + i];
    runVertices_.push_back({v.position.x, height - v.position.y, ToByte(v.color.r), ToByte(v.color.g),
                            ToByte(v.color.b), ToByte(v.color.a), v.uv.x, v.uv.y});
    runIndices_.push_back(i);
  }
  runBatch_.resize(1);
  runBatch_[0] = {run.texture, run.blend, 0, n, 0, n};
  Submit(runVertices_, runIndices_, runBatch_);
}

void SdlRenderer::Draw(const RenderFrame& frame) {
  if (!HasRenderer()) return;
  ++frameNumber_;
  // The game asks for a screen that never dims while it runs; a phone would otherwise sleep mid-ride.
  if (frame.keepAwake == static_cast<bool>(SDL_IsScreenSaverEnabled())) {
    if (frame.keepAwake)
      SDL_DisableScreenSaver();
    else
      SDL_EnableScreenSaver();
  }
  stats_ = {};
  // Where the world's opaque triangles paint every pixel, a clear would only be painted over.
  if (!frame.opaqueCovers) {
    const Rgba bg = frame.hasCamera ? frame.clearColor : Rgba{0, 0, 0, 1};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, ToByte(bg.r), ToByte(bg.g), ToByte(bg.b), 255);
    SDL_RenderClear(renderer_);
  }
  Submit(frame.vertices, frame.indices, frame.batches);
  stats_.renderers = frame.renderers;
  frameOpen_ = true;
  for (const ScreenRun& run : frame.screenRuns) SubmitScreenRun(frame, run);
  ForgetUnusedTextures();
}

void SdlRenderer::Present() {
  if (!renderer_) return;
  SDL_RenderPresent(renderer_);
  frameOpen_ = false;
}

void SdlRenderer::Prepare() {
  // Software GL (Mesa's llvmpipe) compiles a program the first time it draws in a state: tens of
  // milliseconds each, which were most of the first frame's present. One small triangle in each state
  // the menu's frames use makes them now. Its programs are keyed by the blend, by texturing and by
  // whether a texture's sides are powers of two, so both kinds of texture are drawn. The back buffer
  // is cleared before the first frame is drawn into it, so none of this is ever seen.
  struct State {
    SDL_BlendMode blend;
    int textureSide;  // 0: untextured
  };
  constexpr State kStates[] = {{SDL_BLENDMODE_NONE, 0},
                               {SDL_BLENDMODE_BLEND, 0},
                               {SDL_BLENDMODE_BLEND, 3},
                               {SDL_BLENDMODE_BLEND, 4},
                               {SDL_BLENDMODE_ADD, 4}};
  const SDL_Vertex corner[3] = {{{0, 0}, {255, 255, 255, 0}, {0, 0}},
                                {{2, 0}, {255, 255, 255, 0}, {1, 0}},
                                {{0, 2}, {255, 255, 255, 0}, {0, 1}}};
  const uint32_t clear[16] = {};
  if (!HasRenderer()) return;
  for (const State& s : kStates) {
    SDL_Texture* texture = nullptr;
    if (s.textureSide > 0) {
      texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, s.textureSide, s.textureSide);
      if (!texture) continue;
      SDL_UpdateTexture(texture, nullptr, clear, s.textureSide * 4);
      SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
      SDL_SetTextureBlendMode(texture, s.blend);
    } else {
      SDL_SetRenderDrawBlendMode(renderer_, s.blend);
    }
    SDL_RenderGeometry(renderer_, texture, corner, 3, nullptr, 0);
    // Drawn before the texture goes, or SDL drops the queued triangle with it.
    SDL_RenderFlush(renderer_);
    if (texture) SDL_DestroyTexture(texture);
  }
}

bool SdlRenderer::PresentWaitsForDisplay() const {
  // A renderer not made yet is asked again once it is: its frames are not paced before that.
  SDL_RendererInfo info;
  return renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
}

bool SdlRenderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
  if (!frameOpen_) {
    LogLine("screen read outside a drawn frame (read after Draw, before Present)");
    return false;
  }
  const Vec2 s = ScreenSize();
  width = static_cast<int>(s.x);
  height = static_cast<int>(s.y);
  rgba.resize(static_cast<size_t>(width) * height * 4);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) != 0) {
    LogLine(std::string("screen read failed: ") + SDL_GetError());
    return false;
  }
  return true;
}

bool SdlRenderer::PumpEvents() {
  // A run that can draw nothing ends, as it would have if its renderer had been made at the start.
  bool quit = noRenderer_;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) quit = true;
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) SetFullscreen(!fullscreen_);
    // The windowed rectangle is what is remembered; a full-screen window's own is the display's.
    if (e.type == SDL_WINDOWEVENT && !fullscreen_ &&
        (e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
      SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
      SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
    }
    for (SdlEventListener* l : std::vector<SdlEventListener*>(listeners_)) l->OnSdlEvent(e);
  }
  return quit;
}

void SdlRenderer::SetFullscreen(bool on) {
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    LogLine(std::string("fullscreen switch failed: ") + SDL_GetError());
    return;
  }
  fullscreen_ = on;
}

void SdlRenderer::AddEventListener(SdlEventListener* listener) {
  if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
    listeners_.push_back(listener);
}

void SdlRenderer::RemoveEventListener(SdlEventListener* listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

}  // namespace sledrun
