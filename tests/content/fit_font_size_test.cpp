// A wording too long for its box gets the size that stepping down one size at a time would give it,
// measured with the real font: the search that starts from the widths' proportion must not stop
// short where a font's hinting makes the widths grow unevenly with the size.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/screen_kit.h"
#include "platform/sdl/sdl_fonts.h"

namespace sledrun {
namespace {

// Stepping down one size at a time, as the screens were first laid out.
int SteppedDown(Fonts& fonts, const std::string& wording, FontStyle style, int size, float maxWidth) {
  while (size > 12 && fonts.LineWidth(wording, style, size) > maxWidth) --size;
  return size;
}

TEST(FitFontSize, IsTheSizeSteppingDownWouldFindForEveryBox) {
  SdlFontsOptions o;
  o.drawGlyphs = false;
  std::unique_ptr<SdlFonts> fonts = SdlFonts::Create(o);
  ASSERT_NE(fonts, nullptr) << "DejaVu Sans is missing";
  // Short and long wordings of the game's kind, Latin and Cyrillic, with digits and punctuation.
  const char* wordings[] = {"START", "СТАРТ", "+100 FOR A VIDEO", "+100 ЗА ВИДЕО", "NOT ENOUGH COINS",
                            "НЕДОСТАТОЧНО МОНЕТ", "LEVEL 12", "УРОВЕНЬ 12", "Tap to jump!", "Нажми, чтобы прыгнуть!"};
  int shrunk = 0;
  for (const char* wording : wordings)
    for (FontStyle style : {FontStyle::Bold, FontStyle::Normal})
      for (int size : {12, 40, 54, 64, 90})
        for (float box = 20; box <= 1400; box *= 1.07f) {
          const int expected = SteppedDown(*fonts, wording, style, size, box);
          ASSERT_EQ(ScreenKit::FitFontSize(*fonts, wording, style, size, box), expected)
              << wording << (style == FontStyle::Bold ? " bold " : " regular ") << size << " in " << box;
          shrunk += expected < size;
        }
  EXPECT_GT(shrunk, 100) << "the boxes hardly ever made a wording smaller";
}

}  // namespace
}  // namespace sledrun
