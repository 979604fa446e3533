// SdlFonts: the font service through SDL2_ttf (DejaVu Sans, which covers Latin and Cyrillic). It needs no
// window, so headless runs measure with it too; with drawGlyphs off it measures and rasterises nothing.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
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

  // How many faces are open: one per style, whatever the sizes asked for.
  size_t openFaceCount() const { return (faces_[0] ? 1 : 0) + (faces_[1] ? 1 : 0); }

 private:
  explicit SdlFonts(const SdlFontsOptions& options) : options_(options) {}
  // The style's face at the size, or null where it cannot be had.
  TTF_Font* Face(FontStyle style, int pixelSize);
  int Slot(FontStyle style) const { return style == FontStyle::Bold && !boldMissing_ ? 1 : 0; }

  SdlFontsOptions options_;
  bool boldMissing_ = false;
  TTF_Font* faces_[2] = {};  // regular, bold
  int sizes_[2] = {};        // the size each face is set to now
  std::map<std::pair<int, int>, FontMetrics> metrics_;  // (slot, size)
  // Widths already measured, by slot, size and line: the interface measures the same wordings at the
  // same sizes over and over (a label and its shadow, every screen's fitting).
  std::unordered_map<std::string, int> widths_;
};

}  // namespace sledrun
