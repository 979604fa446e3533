// The texture helpers of ExtensionMethod: a frame the renderer drew made into a texture, and a texture
// copied. No game operation calls them; they are there for tools and effects that need a picture.
#pragma once

#include <memory>

#include "platform/engine/texture.h"

namespace sledrun {

class Renderer;

namespace ExtensionMethod {

// A readable texture of the frame renderTexture drew last (call it after drawing, before presenting),
// its size, 8 bits a channel, with the wrap mode asked for. Textures here have a single level, so
// mipMaps asks for nothing more. Null when the renderer has no pixels to read (the headless one).
std::shared_ptr<Texture> ToTexture2D(Renderer& renderTexture, bool mipMaps, WrapMode wrapMode);

// A new texture of src's size, filter, wrap mode and pixels, with an identity of its own.
std::shared_ptr<Texture> CopyTexture(const Texture& src);

}  // namespace ExtensionMethod
}  // namespace sledrun
