// Screenshots and the icon files written as PNG.
// Static, so the copy compiled here clashes with no other (the system's libstb carries one too).
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "platform/sdl/sdl_png.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/log.h"
#include "platform/sdl/sdl_renderer.h"

namespace sledrun {

bool SdlRenderer::SavePng(const std::string& path) {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  return ReadPixels(rgba, w, h) && WritePngFile(path, rgba, w, h);
}

bool WritePngFile(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height) {
  // Encoded in memory first: stb's own file writer does not look at what its writes return, and a
  // full disk would pass for a saved picture.
  int size = 0;
  unsigned char* png = stbi_write_png_to_mem(rgba.data(), width * 4, width, height, 4, &size);
  if (!png) {
    LogLine("PNG not written: " + path + " (it could not be encoded)");
    return false;
  }
  std::string error;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    error = std::strerror(errno);
  } else {
    if (std::fwrite(png, 1, static_cast<size_t>(size), file) != static_cast<size_t>(size) || std::fflush(file) != 0)
      error = std::strerror(errno);
    if (std::fclose(file) != 0 && error.empty()) error = std::strerror(errno);
  }
  STBIW_FREE(png);
  if (!error.empty()) {
    LogLine("PNG not written: " + path + " (" + error + ")");
    return false;
  }
  return true;
}

}  // namespace sledrun
