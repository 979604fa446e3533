// Screenshots: the back buffer written as a PNG file.
// Static, so the copy compiled here clashes with no other (the system's libstb carries one too).
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "platform/log.h"
#include "platform/sdl/sdl_renderer.h"

namespace sledrun {

bool SdlRenderer::SavePng(const std::string& path) {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  if (!ReadPixels(rgba, w, h)) return false;
  if (!stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4)) {
    LogLine("screenshot not written: " + path);
    return false;
  }
  return true;
}

}  // namespace sledrun
