// The font service behind the interface's texts: line measurement, face metrics and glyph rasterising.
// The SDL2_ttf backend serves both the window and the headless runs (there it measures but draws nothing).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace sledrun {

enum class FontStyle { Normal, Bold };

// One rasterised line: width * height texels row by row from the top, packed 0xRRGGBBAA (red in the
// high byte).
struct GlyphImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> texels;
};

struct FontMetrics {
  int height = 0;    // the height of a rasterised line, ascent plus descent
  int lineSkip = 0;  // the distance from one baseline to the next
  int ascent = 0;
};

class Fonts {
 public:
  virtual ~Fonts() = default;

  // Sizes are the em size in pixels. A face that failed to load reads as zeros and null.
  virtual FontMetrics Metrics(FontStyle style, int pixelSize) = 0;
  // The advance width of one line of UTF-8 text (no line breaks in it), in pixels.
  virtual int LineWidth(std::string_view utf8, FontStyle style, int pixelSize) = 0;
  // One line as white glyphs whose alpha is their coverage, tinted by the vertex colour when drawn;
  // Metrics().height rows tall. None for an empty line, and always none where nothing is drawn.
  virtual std::optional<GlyphImage> Rasterise(std::string_view utf8, FontStyle style, int pixelSize) = 0;
  // Whether the face has its own glyph for the code point (a missing one still draws, as a box).
  virtual bool HasGlyph(char32_t codePoint, FontStyle style) = 0;
};

}  // namespace sledrun
