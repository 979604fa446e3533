// Texts: measured with the real font (widths grow with the string, lines wrap at the rectangle's width,
// "\n" breaks), Cyrillic covered, and lines drawn from glyph textures where the alignment puts them.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "interface_fixture.h"
#include "platform/engine/texture.h"

namespace sledrun {
namespace {

// Builds Text elements on the fixture's canvas and checks how they measure, break into lines and
// reach the renderer. The measuring tests read PreferredWidth, Lines and LineHeight straight from
// the element, with WidthOf as the yardstick for single strings. The drawing tests run Frame and
// then Draw, and inspect the vertices and textures recorded in screen.calls. Elements stay in the
// shared scene until it goes, so a test that counts draw calls must not have added extra ones.
class TextTest : public InterfaceTest {
 protected:
  Text* AddText(const char* content, Vec2 size, int fontSize = 40, Object* parent = nullptr) {
    Text* t = AddRect("txt", {0, 0}, size, parent)->gameObject().AddComponent<Text>();
    t->text = content;
    t->fontSize = fontSize;
    return t;
  }
  // Each call adds another Text to the scene and leaves it there. The 100-unit rectangle has no
  // effect on the result, since the preferred width ignores wrapping.
  float WidthOf(const std::string& s, int size = 40) {
    Text* t = AddText(s.c_str(), {100, 100}, size);
    return t->PreferredWidth();
  }
};

// Splits at whitespace, so comparing two word lists ignores spaces dropped at line breaks but
// still catches a lost, repeated or reordered word.
std::vector<std::string> Words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

bool ValidUtf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the sequence length, and 0 marks a byte that cannot start
    // one. The first byte of "В" is 0xD0, and 0xD0 >> 5 is 6, so two bytes are expected.
    const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    // Catches both halves of a split letter: the front half runs past the end of the string, and
    // the back half starts with a continuation byte.
    if (n == 0 || i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
    i += n;
  }
  return true;
}

TEST_F(TextTest, WidthGrowsWithTheStringAndTheSize) {
  for (const char* base : {"LEVEL", "УРОВЕНЬ"}) {
    SCOPED_TRACE(base);
    // Doubling the string should double the width, which fails if a fixed padding is added per
    // string.
    const float one = WidthOf(base), two = WidthOf(std::string(base) + base);
    EXPECT_GT(one, 40);
    EXPECT_NEAR(two / one, 2, 0.02);  // hinting rounds each glyph's advance
    EXPECT_NEAR(WidthOf(base, 80) / one, 2, 0.03);
  }
  EXPECT_LT(WidthOf("1"), WidthOf("1 234"));
  EXPECT_EQ(WidthOf(""), 0);
}

TEST_F(TextTest, PreferredWidthIsTheWidestLineWhateverTheRectangle) {
  // The narrow rectangle would wrap the second line, yet the width must be that of the whole line
  // as broken by "\n" alone.
  Text* t = AddText("GO!\nTAP TO CONTINUE", {50, 100});
  EXPECT_FLOAT_EQ(t->PreferredWidth(), WidthOf("TAP TO CONTINUE"));
  t->gameObject().GetComponent<RectTransform>()->SetSizeDelta({2000, 100});
  EXPECT_FLOAT_EQ(t->PreferredWidth(), WidthOf("TAP TO CONTINUE"));
}

TEST_F(TextTest, LinesWrapAtTheRectanglesWidthBetweenWords) {
  const std::string sentence = "Not enough coins to unlock this rider, keep riding and collect more";
  Text* t = AddText(sentence.c_str(), {400, 600});
  const std::vector<std::string> lines = t->Lines();
  // At least three lines are needed so that a line with a wrap on both sides is checked as well.
  ASSERT_GT(lines.size(), 2u);
  std::vector<std::string> rejoined;
  for (const std::string& l : lines) {
    EXPECT_LE(WidthOf(l), 400) << l;
    for (const std::string& w : Words(l)) rejoined.push_back(w);
    EXPECT_EQ(l.front() == ' ' || l.back() == ' ', false) << "spaces at a break go with it: '" << l << "'";
  }
  EXPECT_EQ(rejoined, Words(sentence));
  // Each break is needed: the next line's first word would not have fitted.
  for (size_t i = 0; i + 1 < lines.size(); ++i) EXPECT_GT(WidthOf(lines[i] + " " + Words(lines[i + 1])[0]), 400);
  // The height is the line count times the line height, with no extra spacing between lines.
  EXPECT_FLOAT_EQ(t->PreferredHeight(), lines.size() * t->LineHeight());

  // With overflow on, the sentence stays one line although the rectangle is still 400 wide.
  t->horizontalOverflow = HorizontalWrapMode::Overflow;
  EXPECT_EQ(t->Lines(), std::vector<std::string>{sentence});
}

TEST_F(TextTest, LineBreaksStartNewLinesEvenWhenTheyWouldFit) {
  // The rectangle is far wider than the text, so only "\n" can cause a break. Two in a row must
  // leave an empty line in the result.
  Text* t = AddText("TAP TO\nSTART OVER\n\nNOW", {2000, 600});
  EXPECT_EQ(t->Lines(), (std::vector<std::string>{"TAP TO", "START OVER", "", "NOW"}));
}

TEST_F(TextTest, AWordLongerThanALineBreaksBetweenCharacters) {
  const std::string word = "ВЕЛИКОЛЕПНО-ВЕЛИКОЛЕПНО";
  Text* t = AddText(word.c_str(), {150, 600});
  const std::vector<std::string> lines = t->Lines();
  ASSERT_GT(lines.size(), 1u);
  std::string joined;
  for (const std::string& l : lines) {
    EXPECT_TRUE(ValidUtf8(l)) << "a letter was cut in two";
    EXPECT_LE(WidthOf(l), 150);
    // Joined without a separator, so a hyphen or space added or dropped at a break would show.
    joined += l;
  }
  EXPECT_EQ(joined, word);
}

TEST_F(TextTest, TruncatedTextsKeepTheLinesThatFit) {
  Text* t = AddText("ONE\nTWO\nTHREE", {400, 0});
  // The height depends on the element's own line height, so it is set after creation. Room for 2.5
  // lines keeps two: a line that fits only in part is dropped.
  t->gameObject().GetComponent<RectTransform>()->SetSizeDelta({400, t->LineHeight() * 2.5f});
  t->verticalOverflow = VerticalWrapMode::Truncate;
  EXPECT_EQ(t->Lines(), (std::vector<std::string>{"ONE", "TWO"}));
  t->verticalOverflow = VerticalWrapMode::Overflow;
  EXPECT_EQ(t->Lines().size(), 3u);
}

TEST_F(TextTest, TheFontsCoverLatinAndCyrillic) {
  const std::u32string letters = U"LEVELGOTAPУРОВЕНЬВПЕРДЁЙЩЪЫЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюяІЇЄҐ0123456789!";
  for (FontStyle style : {FontStyle::Normal, FontStyle::Bold})
    for (char32_t c : letters) EXPECT_TRUE(fonts->HasGlyph(c, style)) << static_cast<unsigned>(c);
  // A negative case, so that a HasGlyph that answers true to everything would fail.
  EXPECT_FALSE(fonts->HasGlyph(U'\u4E00', FontStyle::Normal)) << "a face without CJK must say so";
}

// The column and row index the expected positions in the test as well as the name tables below, so
// all must keep the same order.
struct AlignCase {
  TextAnchor anchor;
  int column, row;  // 0 left/upper, 1 centre/middle, 2 right/lower
};
constexpr const char* kColumnNames[] = {"left", "centre", "right"};
constexpr const char* kRowNames[] = {"upper", "middle", "lower"};

class TextAlignment : public TextTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignment, PlacesTheLineInItsRectangle) {
  screen.SetScreenSize({1920, 1080});  // one canvas unit a pixel
  Text* t = AddText("LEVEL 7", {800, 300});
  t->alignment = GetParam().anchor;
  Frame();
  Draw();
  ASSERT_EQ(screen.calls.size(), 1u);
  ASSERT_TRUE(screen.calls[0].texture);
  // The bounds start inside out, so the first vertex replaces both corners.
  Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  for (const ScreenVertex& v : screen.calls[0].vertices) {
    lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
    hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
  }
  const float w = t->PreferredWidth();
  EXPECT_NEAR(hi.x - lo.x, w, 2);
  const float x[3] = {960 - 400, 960 - w / 2, 960 + 400 - w};
  EXPECT_NEAR(lo.x, x[GetParam().column], 1.5f);
  const float line = t->LineHeight();
  const float top[3] = {540 + 150, 540 + line / 2, 540 - 150 + line};
  EXPECT_NEAR(hi.y, top[GetParam().row], line * 0.1f);
  EXPECT_GE(lo.y, top[GetParam().row] - line - 1);
}

// Six of the nine anchors are enough for each column and each row to appear twice.
INSTANTIATE_TEST_SUITE_P(Anchors, TextAlignment,
                         ::testing::Values(AlignCase{TextAnchor::UpperLeft, 0, 0}, AlignCase{TextAnchor::UpperCenter, 1, 0},
                                           AlignCase{TextAnchor::MiddleRight, 2, 1}, AlignCase{TextAnchor::MiddleCenter, 1, 1},
                                           AlignCase{TextAnchor::LowerLeft, 0, 2}, AlignCase{TextAnchor::LowerRight, 2, 2}),
                         [](const auto& info) {
                           // Gives names such as "upper_left"; gtest needs them unique and made of
                           // letters, digits and underscores.
                           return std::string(kRowNames[info.param.row]) + "_" + kColumnNames[info.param.column];
                         });

TEST_F(TextTest, LinesAreDrawnInTheTextsColourThroughItsGroups) {
  RectTransform* panel = AddScreen("scr_Finish");
  panel->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
  Text* t = AddText("ONE\nTWO", {400, 400}, 40, &panel->gameObject());
  t->color = {1, 0.5f, 0, 0.8f};
  Frame();
  Draw();
  ASSERT_EQ(screen.calls.size(), 2u) << "a texture a line";
  EXPECT_NE(screen.calls[0].texture.id, screen.calls[1].texture.id);
  // The group's alpha multiplies the text's, 0.8 * 0.5 = 0.4, and leaves red, green and blue
  // alone.
  for (const auto& call : screen.calls)
    for (const ScreenVertex& v : call.vertices) EXPECT_EQ(v.color, (Rgba{1, 0.5f, 0, 0.4f}));
  // The second line sits one line height below the first.
  const float dy = screen.calls[0].vertices[0].position.y - screen.calls[1].vertices[0].position.y;
  EXPECT_NEAR(dy, t->LineHeight() * 720 / 1080.0f, 1);
}

TEST_F(TextTest, GlyphsAreMadeAtTheScreensPixelSize) {
  Text* t = AddText("LEVEL 1", {800, 200}, 60);
  Frame();
  Draw();
  ASSERT_EQ(screen.calls.size(), 1u);
  const int small = screen.calls[0].texture.height;
  screen.SetScreenSize({1920, 1080});
  Frame();
  Draw();
  const int large = screen.calls[0].texture.height;
  // The screen grows from 720 to 1080 pixels high, a factor of 1.5. The tolerance leaves room for
  // rounding to whole pixels.
  EXPECT_NEAR(static_cast<float>(large) / small, 1.5f, 0.1f);
  // Shrinking the element (the title rising to the top) stretches the quads, not the glyphs.
  t->gameObject().SetLocalScale({0.28f, 0.28f, 1});
  Draw();
  EXPECT_EQ(screen.calls[0].texture.height, large);
}

TEST_F(TextTest, WithoutGlyphsATextIsMeasuredTheSameAndDrawsNothing) {
  const float drawnWidth = WidthOf("УРОВЕНЬ 12");
  SdlFontsOptions o;
  o.drawGlyphs = false;
  std::unique_ptr<SdlFonts> measuring = SdlFonts::Create(o);
  ASSERT_NE(measuring, nullptr);
  Services s = scene->services();
  s.fonts = measuring.get();
  // The old scene holds a raw pointer to the old fonts, so it must go before the assignment below
  // destroys them. The pointer taken from measuring stays valid, because moving a unique_ptr does
  // not move the object it owns.
  scene.reset();
  fonts = std::move(measuring);
  scene = std::make_unique<Scene>(s);
  // The old canvas died with its scene, and AddText needs a live one.
  canvas = scene->CreateObject("Canvas")->AddComponent<Canvas>();
  EXPECT_FLOAT_EQ(WidthOf("УРОВЕНЬ 12"), drawnWidth);
  Frame();
  Draw();
  EXPECT_TRUE(screen.calls.empty());
}

}  // namespace
}  // namespace sledrun
