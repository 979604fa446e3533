// Texture: a small image made from pixel arrays in game code; the renderer uploads it again when it changes.
#pragma once

#include <atomic>
#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/draw_list.h"
#include "platform/fonts.h"
#include "util/vec.h"

namespace sledrun {

// How texture coordinates outside 0..1 read: the edge texel, or the texture again.
enum class WrapMode { Clamp, Repeat };

class Texture {
 public:
  // Pixels are row by row from the top row, width * height of them; a shorter array is padded with
  // transparent black, a longer one cut.
  static std::shared_ptr<Texture> FromPixels(int width, int height, const std::vector<Rgba>& pixels);
  // Packed 8-bit texels, 0xRRGGBBAA (red in the high byte).
  static std::shared_ptr<Texture> FromRgba8(int width, int height, const std::vector<uint32_t>& pixels);
  // A picture that costs time to paint, painted (packed 8-bit texels, as FromRgba8) the first time
  // anything reads or writes its texels, on whichever thread asks first; others wait for that one.
  static std::shared_ptr<Texture> Deferred(int width, int height, std::function<std::vector<uint32_t>()> paint);
  // The same, from a painter whose words already lie in memory as the bytes R, G, B, A (see
  // UploadOrder): kept as they are, with no pass over them to turn them round.
  static std::shared_ptr<Texture> DeferredInUploadOrder(int width, int height, std::function<std::vector<uint32_t>()> paint);
  // Where each channel's byte sits in a word of a painter in upload order, on this machine.
  struct UploadOrder {
    static constexpr bool kLittle = std::endian::native == std::endian::little;
    static constexpr int kRed = kLittle ? 0 : 24, kGreen = kLittle ? 8 : 16, kBlue = kLittle ? 16 : 8, kAlpha = kLittle ? 24 : 0;
  };
  // A line the font service rasterised; null where it drew none.
  static std::shared_ptr<Texture> FromGlyphs(const std::optional<GlyphImage>& glyphs);

  Texture(int width, int height);  // transparent black; sizes below 1 become 1
 private:
  struct Unpainted {};

 public:
  // No texels yet: for Deferred, which paints them later (clearing them first would be wasted).
  Texture(int width, int height, Unpainted);

  int width() const { return width_; }
  int height() const { return height_; }
  FilterMode filterMode = FilterMode::Bilinear;
  WrapMode wrapMode = WrapMode::Clamp;

  void SetPixels(const std::vector<Rgba>& pixels);
  void SetPixel(int x, int y, Rgba c);  // outside the image: ignored
  Rgba GetPixel(int x, int y) const;    // outside the image: transparent black

  // Bytes R, G, B, A per texel, top row first: what the backend uploads.
  const std::vector<uint8_t>& bytes() const {
    Make();
    return bytes_;
  }
  // Changes with every write, so a backend knows when its copy is stale.
  uint64_t version() const { return version_; }
  // Unique for the life of the process; backends key their copies by it.
  uint64_t id() const { return id_; }
  // What the draw list carries of it; valid while the texture lives and is not written.
  TextureView View() const { return {id_, version_, width_, height_, bytes().data(), filterMode}; }

  // Paints a deferred picture now if nobody has; returns once its texels exist.
  void Make() const {
    if (!made_.load(std::memory_order_acquire)) MakeSlow();
  }
  bool made() const { return made_.load(std::memory_order_acquire); }

 private:
  void MakeSlow() const;
  void SetRgba8(const std::vector<uint32_t>& pixels) const;

  int width_;
  int height_;
  mutable std::vector<uint8_t> bytes_;
  mutable std::function<std::vector<uint32_t>()> paint_;
  bool paintsInUploadOrder_ = false;
  mutable std::once_flag once_;
  mutable std::atomic<bool> made_{true};
  uint64_t version_ = 1;
  uint64_t id_;
};

}  // namespace sledrun
