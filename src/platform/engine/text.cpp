// Laying a text out in lines (breaks, wrapping by words, then by characters for a word too long for a
// line) and drawing each line from glyphs rasterised at the screen's pixel size.
#include "platform/engine/text.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/canvas_painter.h"
#include "platform/engine/object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene.h"
#include "platform/engine/texture.h"
#include "platform/log.h"

namespace sledrun {
namespace {

// Widths are whole pixels; a hair of slack keeps an exact fit on one line.
constexpr float kFitSlack = 0.01f;

// Reads the UTF-8 lead byte at i, which must lie inside s. A stray continuation byte counts as
// one, so the caller's loop still advances, and a sequence cut off by the end of s is clamped to
// what is left.
size_t CodePointLength(const std::string& s, size_t i) {
  const auto lead = static_cast<unsigned char>(s[i]);
  const size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
  return std::min(n, s.size() - i);
}

// Anchors are numbered row by row, so value 5 gives column 2 and row 1: right, middle.
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower

}  // namespace

Fonts* Text::fonts() const { return scene().services().fonts; }

float Text::Measure(const std::string& s) {
  Fonts* f = fonts();
  return f ? static_cast<float>(f->LineWidth(s, fontStyle, fontSize)) : 0.0f;
}

float Text::LineHeight() {
  Fonts* f = fonts();
  const int skip = f ? f->Metrics(fontStyle, fontSize).lineSkip : 0;
  return static_cast<float>(skip > 0 ? skip : fontSize) * lineSpacing;
}

// Splits only at line breaks and never wraps, so the result does not depend on the current box.
// Without a font service it is 0.
float Text::PreferredWidth() {
  float widest = 0;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find('\n', start);
    widest = std::max(widest, Measure(text.substr(start, end == std::string::npos ? std::string::npos : end - start)));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return widest;
}

// Unlike the width, this depends on the current box: wrapped lines count, truncated ones do not.
// An empty text still has the height of one line unless truncation drops it.
float Text::PreferredHeight() {
  Layout();
  return static_cast<float>(lines_.size()) * lineHeight_;
}

const std::vector<std::string>& Text::Lines() {
  Layout();
  return lineStrings_;
}

// Fills lines greedily and always pushes at least one, so an empty paragraph keeps its blank line.
void Text::WrapParagraph(const std::string& p, float maxWidth) {
  auto push = [&](std::string line) { lines_.push_back({std::move(line), 0, nullptr}); };
  if (horizontalOverflow == HorizontalWrapMode::Overflow || maxWidth <= 0 || !fonts()) {
    push(p);
    return;
  }
  auto fits = [&](const std::string& s) { return Measure(s) <= maxWidth + kFitSlack; };
  std::string line;
  size_t i = 0;
  while (i < p.size()) {
    size_t s = i;
    while (s < p.size() && p[s] == ' ') ++s;
    size_t e = s;
    while (e < p.size() && p[e] != ' ') ++e;
    const std::string spaces = p.substr(i, s - i), word = p.substr(s, e - s);
    i = e;
    const std::string candidate = line + spaces + word;
    if (fits(candidate)) {
      line = candidate;
      continue;
    }
    if (word.empty()) continue;  // trailing spaces that do not fit are dropped
    // The spaces at a break go with it.
    if (!line.empty()) push(std::exchange(line, {}));
    if (fits(word)) {
      line = word;
      continue;
    }
    // The line is empty here. A character wider than the box still gets a line of its own, since
    // only a non-empty line is pushed. With room for three equal characters, "abcdefg" pushes
    // "abc" and "def" and leaves "g" for the next word to join.
    for (size_t c = 0; c < word.size();) {
      const size_t n = CodePointLength(word, c);
      std::string next = line + word.substr(c, n);
      if (!line.empty() && !fits(next)) {
        push(std::exchange(line, word.substr(c, n)));
      } else {
        line = std::move(next);
      }
      c += n;
    }
  }
  push(line);
}

void Text::Layout() {
  const RectTransform* rt = rectTransform();
  const Vec2 box = rt ? rt->size() : Vec2{};
  // A property that comes to affect line breaks or widths must join this key, or a change to it
  // would leave the old lines in place. Colour and alignment stay out because Populate reads them
  // on every draw.
  const Key key{text, fontSize, fontStyle, horizontalOverflow, verticalOverflow, lineSpacing, box.x, box.y};
  if (valid_ && key == laidOut_) return;
  laidOut_ = key;
  valid_ = true;
  lines_.clear();
  // The new lines have no glyphs yet. Populate's raster size is at least 1, so 0 forces it to make
  // them.
  rasterSize_ = 0;
  lineHeight_ = LineHeight();

  size_t start = 0;
  for (;;) {
    const size_t end = text.find('\n', start);
    WrapParagraph(text.substr(start, end == std::string::npos ? std::string::npos : end - start), box.x);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  if (verticalOverflow == VerticalWrapMode::Truncate && lineHeight_ > 0) {
    // A negative height is raised to 0 before the unsigned cast. Only whole lines stay: a box of
    // 50 with lines of 20 keeps two.
    const auto fit = static_cast<size_t>(std::max(0.0f, std::floor(box.y / lineHeight_ + kFitSlack)));
    if (lines_.size() > fit) lines_.resize(fit);
  }
  lineStrings_.clear();
  for (Line& l : lines_) {
    l.width = Measure(l.content);
    lineStrings_.push_back(l.content);
  }
}

void Text::Populate(CanvasPainter& painter, float groupAlpha) {
  Fonts* f = fonts();
  if (!f) {
    static bool logged = false;  // a wiring fault: saying it once is enough
    if (!logged) LogLine("interface texts are not drawn: the scene has no font service");
    logged = true;
    return;
  }
  const Rgba tint = DrawnColor(groupAlpha);
  if (tint.a <= 0 || fontSize <= 0) return;
  Layout();
  if (lines_.empty()) return;

  // Glyphs are made at the size they cover on screen, so they stay sharp on any window; the local
  // scale (a shrinking title) only stretches the quads.
  const int raster = std::max(1, static_cast<int>(std::lround(fontSize * painter.scaleFactor())));
  if (raster != rasterSize_) {
    for (Line& l : lines_) l.glyphs = Texture::FromGlyphs(f->Rasterise(l.content, fontStyle, raster));
    rasterSize_ = raster;
  }
  // Turns glyph pixels back into local units: font size 20 at scale 1.5 rasterises at 30, so 60
  // texels span 40 units.
  const float unitsPerTexel = static_cast<float>(fontSize) / static_cast<float>(raster);

  const RectTransform& rt = *rectTransform();
  const Vec2 lo = rt.rectMin(), hi = rt.rectMax();
  const float block = static_cast<float>(lines_.size()) * lineHeight_;
  const int row = Row(alignment), column = Column(alignment);
  // Y grows upwards. In a rect from 0 to 100, a block of 40 starts at 100, 70 or 40 for upper,
  // middle and lower.
  const float top = row == 0 ? hi.y : row == 1 ? (lo.y + hi.y + block) * 0.5f : lo.y + block;
  const Affine& toScreen = gameObject().WorldMatrix();

  for (size_t i = 0; i < lines_.size(); ++i) {
    const Texture* glyphs = lines_[i].glyphs.get();
    // A line without a texture still takes its slot, as lineTop comes from the index.
    if (!glyphs) continue;
    const float w = static_cast<float>(glyphs->width()) * unitsPerTexel;
    const float h = static_cast<float>(glyphs->height()) * unitsPerTexel;
    const float x = column == 0 ? lo.x : column == 1 ? (lo.x + hi.x - w) * 0.5f : hi.x - w;
    const float lineTop = top - static_cast<float>(i) * lineHeight_;
    // Centres the glyphs in their line: a height of 20 in a line of 24 leaves 2 above and below.
    const float glyphTop = lineTop - (lineHeight_ - h) * 0.5f;
    painter.Quad(toScreen, {x, glyphTop - h}, {x + w, glyphTop}, tint, glyphs, true);
  }
}

}  // namespace sledrun
