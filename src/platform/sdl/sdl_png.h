// PNG files from RGBA8 pixels, for screenshots and the icon files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sledrun {

// rgba holds width x height pixels, top row first. False, with one logged line, when it cannot be written.
bool WritePngFile(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height);

}  // namespace sledrun
