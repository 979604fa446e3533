// The web build ships its interface fonts cut down to the characters of web/font-chars.txt: every
// wording of the game, in both languages, must be among them, and the faces they are cut from must
// have each of them.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "core/data.h"
#include "core/globals.h"
#include "platform/fonts.h"
#include "ui/lang.h"
#include "ui/run_world.h"

namespace sledrun {
namespace {

// The code points of a UTF-8 text (the game's texts are valid UTF-8; that is checked elsewhere).
std::u32string CodePoints(const std::string& utf8) {
  std::u32string out;
  for (size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t cp = n == 1 ? c : c & (0x3F >> (n - 1));
    for (int k = 1; k < n && i + k < utf8.size(); ++k) cp = cp << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    out += cp;
    i += static_cast<size_t>(n);
  }
  return out;
}

std::set<char32_t> Shipped() {
  std::ifstream in(SLEDRUN_WEB_FONT_CHARS);
  std::stringstream text;
  text << in.rdbuf();
  std::set<char32_t> out;
  for (char32_t c : CodePoints(text.str()))
    if (c != U'\n') out.insert(c);
  return out;
}

TEST(WebFontChars, EveryWordingInBothLanguagesIsShipped) {
  const std::set<char32_t> shipped = Shipped();
  ASSERT_GT(shipped.size(), 95u) << "no character list at " << SLEDRUN_WEB_FONT_CHARS;
  for (const char* language : {"en_GB", "ru_RU"}) {
    RunWorld w(0, language);
    std::vector<std::string> wordings;
    for (Object* root : w.scene().roots())
      for (Lang* lang : root->GetComponentsInChildren<Lang>(true)) {
        wordings.push_back(Lang::ExpandLineBreaks(lang->eng));
        wordings.push_back(Lang::ExpandLineBreaks(lang->rus));
      }
    ASSERT_GT(wordings.size(), 20u) << "the scene's texts were not found";
    const Data::Wordings& run = w.g().data->wordings;
    for (const Data::Wording* word : {&run.levelName, &run.countdownGo}) {
      wordings.push_back(word->eng);
      wordings.push_back(word->rus);
    }
    wordings.insert(wordings.end(), run.countdown.begin(), run.countdown.end());
    // Numbers the run writes: the level, coin totals grouped with spaces.
    wordings.push_back("0123456789 ");
    for (const std::string& wording : wordings)
      for (char32_t c : CodePoints(wording)) {
        if (c == U'\n') continue;
        EXPECT_TRUE(shipped.count(c)) << "U+" << std::hex << static_cast<unsigned>(c) << " of \"" << wording << '"';
      }
  }
}

TEST(WebFontChars, TheFacesTheSubsetsAreCutFromHaveEveryShippedCharacter) {
  RunWorld w(0);
  Fonts* fonts = w.scene().services().fonts;
  ASSERT_NE(fonts, nullptr);
  for (char32_t c : Shipped())
    for (FontStyle style : {FontStyle::Normal, FontStyle::Bold})
      EXPECT_TRUE(c == U' ' || fonts->HasGlyph(c, style)) << "U+" << std::hex << static_cast<unsigned>(c);
}

}  // namespace
}  // namespace sledrun
