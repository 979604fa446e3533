// Text: a UTF-8 string drawn in the interface font, in a size, colour and alignment, broken at "\n"
// and wrapped at its rectangle's width. Its measurements are in canvas units.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/graphic.h"
#include "platform/fonts.h"

namespace sledrun {

class Fonts;
class Texture;

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

enum class HorizontalWrapMode { Wrap, Overflow };  // Overflow: lines break only at "\n"
enum class VerticalWrapMode { Truncate, Overflow };  // Truncate: lines that do not fit are left out

class Text : public Graphic {
 public:
  std::string text;
  int fontSize = 14;  // canvas units
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
  float lineSpacing = 1;

  // The width of the widest line as broken at "\n" only, whatever the rectangle: what the text needs.
  float PreferredWidth();
  // The height of the lines as laid out in the rectangle.
  float PreferredHeight();
  // The lines as laid out in the rectangle (wrapped, and truncated if so set).
  const std::vector<std::string>& Lines();
  // The distance between two lines' tops.
  float LineHeight();

  void Populate(CanvasPainter& painter, float groupAlpha) override;

 private:
  struct Line {
    std::string content;
    float width = 0;  // canvas units
    std::shared_ptr<Texture> glyphs;
  };
  Fonts* fonts() const;
  void Layout();
  void WrapParagraph(const std::string& paragraph, float maxWidth);
  float Measure(const std::string& s);

  // What the layout was made for; it is made again when any of it changes.
  struct Key {
    std::string text;
    int fontSize = 0;
    FontStyle style = FontStyle::Normal;
    HorizontalWrapMode wrap = HorizontalWrapMode::Wrap;
    VerticalWrapMode vertical = VerticalWrapMode::Overflow;
    float lineSpacing = 0;
    float width = 0, height = 0;
    bool operator==(const Key&) const = default;
  };
  Key laidOut_;
  bool valid_ = false;
  std::vector<Line> lines_;
  std::vector<std::string> lineStrings_;
  float lineHeight_ = 0;
  int rasterSize_ = 0;  // the pixel size the lines' glyphs were made at
};

}  // namespace sledrun
