// --map: the whole of one level in one picture, drawn by the game's own renderer offscreen, with a
// ruler in world units along the bottom and, optionally, the path a replay's rider took.
#pragma once

#include <string>
#include <vector>

#include "util/vec.h"

namespace sledrun {

class Scene;

// Places the main camera on world point (x, y) with half-height h, after the game's own camera logic
// has run, and fits the sky to the new view.
void FrameView(Scene& scene, Vec2 centre, float halfHeight);

// The picture's pixels per world unit when none is asked for: as fine as fits 8192 pixels.
float DefaultMapScale(Vec2 worldSize);

// Draws level n into path as PNG at scale pixels per unit (0: the default); path is the rider's path
// to draw over it (world points), empty for none. The exit code: 0, or 1 when no picture could be had.
int DrawLevelMap(int n, const std::string& file, float scale, const std::vector<Vec2>& path = {});

}  // namespace sledrun
