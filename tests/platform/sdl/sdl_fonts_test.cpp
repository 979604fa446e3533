// The SDL2_ttf font service keeps one face per style and sets it to each size as asked: whatever sizes
// came before, a measurement, a face's metrics and a rasterised line are those of a face opened at that
// size, and the widths it remembers belong to the size and style they were measured at.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/sdl_fonts.h"

namespace sledrun {
namespace {

struct Ask {
  const char* text;
  FontStyle style;
  int size;
};

// Sizes up and down, both styles, the same line again at another size, and a line the shrinking of a
// wording to fit its box asks for at falling sizes.
const std::vector<Ask> kAsks = {
    {"PLAY", FontStyle::Bold, 60},       {"PLAY", FontStyle::Bold, 59},      {"PLAY", FontStyle::Normal, 60},
    {"УРОВЕНЬ 12", FontStyle::Bold, 44}, {"PLAY", FontStyle::Bold, 60},      {"УРОВЕНЬ 12", FontStyle::Normal, 13},
    {"Tap to jump", FontStyle::Normal, 120}, {"PLAY", FontStyle::Bold, 58}, {"УРОВЕНЬ 12", FontStyle::Bold, 44},
    {"Tap to jump", FontStyle::Normal, 12},
};

std::unique_ptr<SdlFonts> Fresh() {
  std::unique_ptr<SdlFonts> f = SdlFonts::Create();
  EXPECT_NE(f, nullptr) << "DejaVu Sans is missing";
  return f;
}

TEST(SdlFonts, EverySizeReadsAsAFaceOpenedAtItWhateverCameBefore) {
  std::unique_ptr<SdlFonts> shared = Fresh();
  ASSERT_NE(shared, nullptr);
  for (const Ask& a : kAsks) {
    SCOPED_TRACE(std::string(a.text) + (a.style == FontStyle::Bold ? " bold " : " regular ") + std::to_string(a.size));
    std::unique_ptr<SdlFonts> alone = Fresh();
    ASSERT_NE(alone, nullptr);
    const int width = shared->LineWidth(a.text, a.style, a.size);
    EXPECT_GT(width, 0);
    EXPECT_EQ(width, alone->LineWidth(a.text, a.style, a.size));
    const FontMetrics m = shared->Metrics(a.style, a.size), expected = alone->Metrics(a.style, a.size);
    EXPECT_EQ(m.height, expected.height);
    EXPECT_EQ(m.lineSkip, expected.lineSkip);
    EXPECT_EQ(m.ascent, expected.ascent);
    const std::optional<GlyphImage> line = shared->Rasterise(a.text, a.style, a.size);
    const std::optional<GlyphImage> expectedLine = alone->Rasterise(a.text, a.style, a.size);
    ASSERT_TRUE(line && expectedLine);
    EXPECT_EQ(line->width, expectedLine->width);
    EXPECT_EQ(line->height, expectedLine->height);
    EXPECT_TRUE(line->texels == expectedLine->texels);
  }
  EXPECT_EQ(shared->openFaceCount(), 2u);
}

TEST(SdlFonts, AFaceHasTheSameGlyphsAtEverySize) {
  std::unique_ptr<SdlFonts> f = Fresh();
  ASSERT_NE(f, nullptr);
  f->LineWidth("PLAY", FontStyle::Bold, 90);
  EXPECT_TRUE(f->HasGlyph(U'Ж', FontStyle::Bold));
  EXPECT_TRUE(f->HasGlyph(U'A', FontStyle::Normal));
  EXPECT_FALSE(f->HasGlyph(U'中', FontStyle::Bold));
}

TEST(SdlFonts, AMissingBoldFaceMeasuresAsTheRegularOne) {
  SdlFontsOptions o;
  o.boldPath = "/nonexistent/bold.ttf";
  std::unique_ptr<SdlFonts> f = SdlFonts::Create(o);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->LineWidth("PLAY", FontStyle::Bold, 40), f->LineWidth("PLAY", FontStyle::Normal, 40));
  EXPECT_EQ(f->openFaceCount(), 1u);
}

}  // namespace
}  // namespace sledrun
