// Screenshots and the icon files written as PNG.
// Static, so the copy compiled here clashes with no other (the system's libstb carries one too).
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "platform/sdl/sdl_png.h"

#include "platform/log.h"
#include "platform/sdl/sdl_renderer.h"

namespace sledrun {

bool SdlRenderer::SavePng(const std::string& path) {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  return ReadPixels(rgba, w, h) && WritePngFile(path, rgba, w, h);
}

bool WritePngFile(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height) {
  if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
    LogLine("PNG not written: " + path);
    return false;
  }
  return true;
}

}  // namespace sledrun
