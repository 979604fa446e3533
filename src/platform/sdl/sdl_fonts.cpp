// The SDL2_ttf font backend: one open face per style, set to each size as it is asked for (opening a face
// costs a file parse and a new shaping plan; setting a size costs only the glyphs the face had cached),
// glyphs rendered blended (anti-aliased), and every size's metrics and every line's width remembered.
#include "platform/sdl/sdl_fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

#include "platform/log.h"

namespace sledrun {
namespace {

// Sizes beyond this are a layout fault; capping them keeps one bad value from eating memory.
constexpr int kMaxPixelSize = 512;
// The remembered widths are forgotten past this many lines, so texts the game writes (numbers that
// change all through a long session) cannot grow them without bound.
constexpr size_t kMaxRememberedWidths = 4096;

}  // namespace

std::unique_ptr<SdlFonts> SdlFonts::Create(const SdlFontsOptions& options) {
  if (TTF_Init() != 0) {
    LogLine(std::string("no font rendering: ") + TTF_GetError());
    return nullptr;
  }
  auto fonts = std::unique_ptr<SdlFonts>(new SdlFonts(options));
  fonts->faces_[0] = TTF_OpenFont(options.regularPath.c_str(), 16);
  if (!fonts->faces_[0]) {
    LogLine("no interface font at " + options.regularPath + ": " + TTF_GetError());
    return nullptr;  // the destructor pairs the TTF_Init
  }
  fonts->faces_[1] = TTF_OpenFont(options.boldPath.c_str(), 16);
  if (!fonts->faces_[1]) {
    LogLine("no bold interface font at " + options.boldPath + "; bold texts use the regular face");
    fonts->boldMissing_ = true;
  }
  fonts->sizes_[0] = fonts->sizes_[1] = 16;
  return fonts;
}

SdlFonts::~SdlFonts() {
  for (TTF_Font* face : faces_)
    if (face) TTF_CloseFont(face);
  TTF_Quit();
}

TTF_Font* SdlFonts::Face(FontStyle style, int pixelSize) {
  const int slot = Slot(style);
  TTF_Font* face = faces_[slot];
  const int size = std::clamp(pixelSize, 1, kMaxPixelSize);
  if (!face || sizes_[slot] == size) return face;
  if (TTF_SetFontSize(face, size) != 0) return nullptr;
  sizes_[slot] = size;
  return face;
}

FontMetrics SdlFonts::Metrics(FontStyle style, int pixelSize) {
  const auto key = std::make_pair(Slot(style), std::clamp(pixelSize, 1, kMaxPixelSize));
  if (auto it = metrics_.find(key); it != metrics_.end()) return it->second;
  TTF_Font* face = Face(style, pixelSize);
  if (!face) return {};
  const FontMetrics m{TTF_FontHeight(face), TTF_FontLineSkip(face), TTF_FontAscent(face)};
  metrics_.emplace(key, m);
  return m;
}

int SdlFonts::LineWidth(std::string_view utf8, FontStyle style, int pixelSize) {
  if (utf8.empty()) return 0;
  const int size = std::clamp(pixelSize, 1, kMaxPixelSize);
  std::string key;
  key.reserve(utf8.size() + 8);
  key.push_back(static_cast<char>('0' + Slot(style)));
  key.append(std::to_string(size)).push_back(':');
  key.append(utf8);
  if (auto it = widths_.find(key); it != widths_.end()) return it->second;
  TTF_Font* face = Face(style, size);
  if (!face) return 0;
  int w = 0, h = 0;
  if (TTF_SizeUTF8(face, key.c_str() + (key.size() - utf8.size()), &w, &h) != 0) return 0;
  if (widths_.size() >= kMaxRememberedWidths) widths_.clear();
  widths_.emplace(std::move(key), w);
  return w;
}

std::optional<GlyphImage> SdlFonts::Rasterise(std::string_view utf8, FontStyle style, int pixelSize) {
  if (!options_.drawGlyphs || utf8.empty()) return std::nullopt;
  TTF_Font* face = Face(style, pixelSize);
  if (!face) return std::nullopt;
  const std::string line(utf8);
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(face, line.c_str(), SDL_Color{255, 255, 255, 255});
  if (!rendered) return std::nullopt;
  SDL_Surface* argb = rendered->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? rendered
                          : SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  std::optional<GlyphImage> out;
  if (argb) {
    out = GlyphImage{argb->w, argb->h, std::vector<uint32_t>(static_cast<size_t>(argb->w) * argb->h)};
    for (int y = 0; y < argb->h; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
      // White glyphs: only the coverage matters, the colour comes from the vertices.
      for (int x = 0; x < argb->w; ++x) out->texels[static_cast<size_t>(y) * argb->w + x] = 0xFFFFFF00u | (row[x] >> 24);
    }
    if (argb != rendered) SDL_FreeSurface(argb);
  }
  SDL_FreeSurface(rendered);
  return out;
}

bool SdlFonts::HasGlyph(char32_t codePoint, FontStyle style) {
  // Whatever its size, a face has the same glyphs.
  TTF_Font* face = faces_[Slot(style)];
  return face && TTF_GlyphIsProvided32(face, static_cast<Uint32>(codePoint)) != 0;
}

}  // namespace sledrun
