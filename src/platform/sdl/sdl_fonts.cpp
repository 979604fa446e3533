// The SDL2_ttf font backend: one open face per style and pixel size, glyphs rendered blended (anti-aliased).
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

}  // namespace

std::unique_ptr<SdlFonts> SdlFonts::Create(const SdlFontsOptions& options) {
  if (TTF_Init() != 0) {
    LogLine(std::string("no font rendering: ") + TTF_GetError());
    return nullptr;
  }
  auto fonts = std::unique_ptr<SdlFonts>(new SdlFonts(options));
  if (!fonts->Face(FontStyle::Normal, 16)) {
    LogLine("no interface font at " + options.regularPath + ": " + TTF_GetError());
    return nullptr;  // the destructor pairs the TTF_Init
  }
  if (TTF_Font* probe = TTF_OpenFont(options.boldPath.c_str(), 16)) {
    TTF_CloseFont(probe);
  } else {
    LogLine("no bold interface font at " + options.boldPath + "; bold texts use the regular face");
    fonts->boldMissing_ = true;
  }
  return fonts;
}

SdlFonts::~SdlFonts() {
  for (auto& [key, face] : faces_) TTF_CloseFont(face);
  TTF_Quit();
}

TTF_Font* SdlFonts::Face(FontStyle style, int pixelSize) {
  const int size = std::clamp(pixelSize, 1, kMaxPixelSize);
  if (style == FontStyle::Bold && boldMissing_) style = FontStyle::Normal;
  const auto key = std::make_pair(static_cast<int>(style), size);
  if (auto it = faces_.find(key); it != faces_.end()) return it->second;
  const std::string& path = style == FontStyle::Bold ? options_.boldPath : options_.regularPath;
  TTF_Font* face = TTF_OpenFont(path.c_str(), size);
  if (!face) return nullptr;
  faces_[key] = face;
  return face;
}

FontMetrics SdlFonts::Metrics(FontStyle style, int pixelSize) {
  TTF_Font* face = Face(style, pixelSize);
  if (!face) return {};
  return {TTF_FontHeight(face), TTF_FontLineSkip(face), TTF_FontAscent(face)};
}

int SdlFonts::LineWidth(std::string_view utf8, FontStyle style, int pixelSize) {
  if (utf8.empty()) return 0;
  TTF_Font* face = Face(style, pixelSize);
  if (!face) return 0;
  const std::string line(utf8);
  int w = 0, h = 0;
  if (TTF_SizeUTF8(face, line.c_str(), &w, &h) != 0) return 0;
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
  TTF_Font* face = Face(style, 16);
  return face && TTF_GlyphIsProvided32(face, static_cast<Uint32>(codePoint)) != 0;
}

}  // namespace sledrun
