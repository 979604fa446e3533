// The icon files a desktop installation needs, drawn from the icon's vector art at build time: an SVG
// for the scalable size and PNGs at the fixed sizes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/mesh.h"

namespace sledrun {

// The hicolor sizes a desktop looks for.
inline constexpr int kIconSizes[] = {48, 64, 128, 256, 512};

// The art's triangles as an SVG document of size x size units; runs of one flat colour are one path,
// so that no seam shows between their triangles.
std::string IconSvg(const Mesh& art, int size);
// The art drawn into size x size RGBA8 pixels, top row first, each pixel the average of 4 x 4 samples;
// what the art leaves uncovered is transparent.
std::vector<uint8_t> RasterizeIcon(const Mesh& art, int size);

// Writes sledrun.svg and sledrun-<size>.png for every size into folder; false, with a line on stderr,
// when a file cannot be written.
bool WriteIconFiles(const std::string& folder);

}  // namespace sledrun
