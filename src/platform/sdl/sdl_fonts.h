// SdlFonts: the font service through SDL2_ttf (DejaVu Sans, which covers Latin and Cyrillic). It needs no
// window, so headless runs measure with it too; with drawGlyphs off it measures and rasterises nothing.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/fonts.h"

typedef struct _TTF_Font TTF_Font;

namespace sledrun {

struct SdlFontsOptions {
  std::string regularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::string boldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  bool drawGlyphs = true;  // false for runs that draw nothing
};

class SdlFonts : public Fonts {
 public:
  // Null, with one logged line, when SDL2_ttf cannot start or the regular face cannot be opened. A
  // missing bold face is logged and the regular one stands in for it.
  static std::unique_ptr<SdlFonts> Create(const SdlFontsOptions& options = {});
  ~SdlFonts() override;
  SdlFonts(const SdlFonts&) = delete;
  SdlFonts& operator=(const SdlFonts&) = delete;

  FontMetrics Metrics(FontStyle style, int pixelSize) override;
  int LineWidth(std::string_view utf8, FontStyle style, int pixelSize) override;
  std::optional<GlyphImage> Rasterise(std::string_view utf8, FontStyle style, int pixelSize) override;
  bool HasGlyph(char32_t codePoint, FontStyle style) override;

  // How many (face, size) pairs are open.
  size_t openFaceCount() const { return faces_.size(); }

 private:
  explicit SdlFonts(const SdlFontsOptions& options) : options_(options) {}
  TTF_Font* Face(FontStyle style, int pixelSize);

  SdlFontsOptions options_;
  bool boldMissing_ = false;
  std::map<std::pair<int, int>, TTF_Font*> faces_;  // (style, size)
};

}  // namespace sledrun
