// Texture pixels: kept as the bytes a backend uploads, with a version that moves on every write.
#include "platform/engine/texture.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>

namespace sledrun {
namespace {

std::atomic<uint64_t> g_nextId{1};

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

Texture::Texture(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      bytes_(static_cast<size_t>(width_) * height_ * 4, 0),
      id_(g_nextId++) {}

Texture::Texture(int width, int height, Unpainted)
    : width_(std::max(1, width)), height_(std::max(1, height)), id_(g_nextId++) {}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, const std::vector<Rgba>& pixels) {
  auto t = std::make_shared<Texture>(width, height);
  t->SetPixels(pixels);
  return t;
}

std::shared_ptr<Texture> Texture::FromGlyphs(const std::optional<GlyphImage>& glyphs) {
  return glyphs ? FromRgba8(glyphs->width, glyphs->height, glyphs->texels) : nullptr;
}

std::shared_ptr<Texture> Texture::FromRgba8(int width, int height, const std::vector<uint32_t>& pixels) {
  auto t = std::make_shared<Texture>(width, height);
  t->SetRgba8(pixels);
  return t;
}

std::shared_ptr<Texture> Texture::Deferred(int width, int height, std::function<std::vector<uint32_t>()> paint) {
  // Its texels take no memory until they are painted.
  auto t = std::make_shared<Texture>(width, height, Unpainted{});
  t->paint_ = std::move(paint);
  t->made_.store(false, std::memory_order_release);
  return t;
}

std::shared_ptr<Texture> Texture::DeferredInUploadOrder(int width, int height, std::function<std::vector<uint32_t>()> paint) {
  auto t = Deferred(width, height, std::move(paint));
  t->paintsInUploadOrder_ = true;
  return t;
}

void Texture::MakeSlow() const {
  std::call_once(once_, [this] {
    // The painted texels turned to bytes where they lie, then copied once: no clearing first of
    // bytes that are all written anyway.
    std::vector<uint32_t> pixels = paint_();
    pixels.resize(static_cast<size_t>(width_) * height_);
    if (std::endian::native == std::endian::little && !paintsInUploadOrder_)
      for (uint32_t& p : pixels) p = __builtin_bswap32(p);
    const auto* first = reinterpret_cast<const uint8_t*>(pixels.data());
    bytes_.assign(first, first + pixels.size() * 4);
    paint_ = nullptr;
    made_.store(true, std::memory_order_release);
  });
}

void Texture::SetRgba8(const std::vector<uint32_t>& pixels) const {
  const size_t n = std::min(pixels.size(), bytes_.size() / 4);
  uint8_t* out = bytes_.data();
  // A whole word a texel rather than a byte at a time: the interface's pictures are megabytes of them.
  for (size_t i = 0; i < n; ++i) {
    uint32_t p = pixels[i];
    if constexpr (std::endian::native == std::endian::little) p = __builtin_bswap32(p);
    std::memcpy(out + i * 4, &p, 4);
  }
}

void Texture::SetPixels(const std::vector<Rgba>& pixels) {
  Make();
  const size_t count = bytes_.size() / 4;
  for (size_t i = 0; i < count; ++i) {
    const Rgba c = i < pixels.size() ? pixels[i] : Rgba{0, 0, 0, 0};
    bytes_[i * 4 + 0] = ToByte(c.r);
    bytes_[i * 4 + 1] = ToByte(c.g);
    bytes_[i * 4 + 2] = ToByte(c.b);
    bytes_[i * 4 + 3] = ToByte(c.a);
  }
  ++version_;
}

void Texture::SetPixel(int x, int y, Rgba c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Make();
  uint8_t* p = &bytes_[(static_cast<size_t>(y) * width_ + x) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
  ++version_;
}

Rgba Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  Make();
  const uint8_t* p = &bytes_[(static_cast<size_t>(y) * width_ + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

}  // namespace sledrun
