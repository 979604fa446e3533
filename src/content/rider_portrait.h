// A rider on its sled as an interface picture: the same meshes the game draws, rasterised in code.
#pragma once

#include <memory>

#include "content/rider_art.h"

namespace sledrun {

class Texture;

// w x h texels on transparent, the sled's runners along the bottom, facing right.
std::shared_ptr<Texture> RiderPortrait(const RiderLook& look, int w, int h);

}  // namespace sledrun
