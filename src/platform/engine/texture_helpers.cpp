/*
 * Both functions pack four bytes a texel into the 0xRRGGBBAA words that Texture::FromRgba8 takes,
 * which builds a new texture with its own storage.
 */
#include "platform/engine/texture_helpers.h"

#include <cstdint>
#include <vector>

#include "platform/rendering.h"

namespace sledrun::ExtensionMethod {

std::shared_ptr<Texture> ToTexture2D(Renderer& renderTexture, bool /*mipMaps*/, WrapMode wrapMode) {
  std::vector<uint8_t> rgba;
  int width = 0, height = 0;
  if (!renderTexture.ReadPixels(rgba, width, height) || width <= 0 || height <= 0) return nullptr;
  std::vector<uint32_t> packed(static_cast<size_t>(width) * static_cast<size_t>(height));
  // Bytes 255, 128, 0, 255 become 0xFF8000FF. If rgba holds fewer than width * height texels, the
  // rest stay zero, transparent black.
  for (size_t i = 0; i < packed.size() && i * 4 + 3 < rgba.size(); ++i)
    packed[i] = uint32_t{rgba[i * 4]} << 24 | uint32_t{rgba[i * 4 + 1]} << 16 | uint32_t{rgba[i * 4 + 2]} << 8 |
                uint32_t{rgba[i * 4 + 3]};
  std::shared_ptr<Texture> t = Texture::FromRgba8(width, height, packed);
  t->wrapMode = wrapMode;
  return t;
}

std::shared_ptr<Texture> CopyTexture(const Texture& src) {
  std::vector<uint32_t> packed(static_cast<size_t>(src.width()) * static_cast<size_t>(src.height()));
  // Reading bytes() paints a deferred source first, so the copy never starts from missing texels
  // and needs no bounds check below.
  const std::vector<uint8_t>& b = src.bytes();
  for (size_t i = 0; i < packed.size(); ++i)
    packed[i] = uint32_t{b[i * 4]} << 24 | uint32_t{b[i * 4 + 1]} << 16 | uint32_t{b[i * 4 + 2]} << 8 | uint32_t{b[i * 4 + 3]};
  std::shared_ptr<Texture> t = Texture::FromRgba8(src.width(), src.height(), packed);
  // FromRgba8 carries only size and texels, so the sampling modes are set here.
  t->filterMode = src.filterMode;
  t->wrapMode = src.wrapMode;
  return t;
}

}  // namespace sledrun::ExtensionMethod
