// Our own number texts against the standard library's, on the platform that has both: the saved
// progress, --print-prefs and --dump-level must read and write the same bytes everywhere.
#include "util/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "util/random.h"

namespace sledrun {
namespace {

// Compares FloatText and ParseFloat with std::to_chars and std::from_chars, taking the standard's
// answer as the reference. StandardText supplies the expected text for chosen edge values, random
// bit patterns and short decimals; a table of accepted and refused inputs covers parsing. The last
// test joins both directions, writing a value and reading it back.
std::string StandardText(float v) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, result.ptr);
}

TEST(NumberTextTest, FloatTextIsTheStandardShortestText) {
  const float edges[] = {0.0f, -0.0f, 1, -1, 0.1f, 0.0001f, 0.001f, 1e-5f, 100000, 123456, 1e10f, 123456792,
                         16777216, 3e7f, 1.5e8f, 12345678, 0.3f, 2.5f, 1.0f / 3, 7.0e-10f,
                         std::numeric_limits<float>::max(), std::numeric_limits<float>::min(),
                         std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
  for (float v : edges) EXPECT_EQ(FloatText(v), StandardText(v)) << "bits " << std::bit_cast<uint32_t>(v);
  // Every magnitude and sign, from bit patterns drawn at random (NaNs excepted: their payloads print alike).
  Random random(20);
  for (int i = 0; i < 20000; ++i) {
    // Range leaves out its upper end, so each draw gives 0 to 65535, exactly 16 bits, and two of
    // them fill the 32 bits of a float. Infinities and denormals can come up as well.
    const auto bits = static_cast<uint32_t>(random.Range(0, 1 << 16)) << 16 | static_cast<uint32_t>(random.Range(0, 1 << 16));
    const float v = std::bit_cast<float>(bits);
    if (std::isnan(v)) continue;
    ASSERT_EQ(FloatText(v), StandardText(v)) << "bits " << bits;
  }
  // Short decimals, the values a level and the store hold most.
  for (int k = -20000; k <= 20000; k += 7) {
    const float v = static_cast<float>(k) / 1000;
    ASSERT_EQ(FloatText(v), StandardText(v)) << v;
  }
}

TEST(NumberTextTest, ParsingReadsWhatTheStandardReads) {
  struct Case {
    const char* text;
    bool ok;
  };
  const Case cases[] = {
      {"0", true},      {"-1.5", true}, {"2e3", true},   {".5", true},   {"1e-05", true}, {"inf", true},
      {"-inf", true},   {"3.4028235e+38", true},         {"1e-45", true}, {"", false},    {" 1", false},
      {"+1", false},    {"1 ", false},  {"1e", false},   {"0x10", false}, {"-0x1p3", false}, {"abc", false},
      {"1e39", false},  {"-", false},   {"1.2.3", false}, {"5000", true},
  };
  for (const Case& c : cases) {
    const std::string_view text = c.text;
    // Both start at 7, a value no row of the table parses to, so a write on a refused text shows
    // up.
    float mine = 7, standard = 7;
    const bool parsed = ParseFloat(text, mine);
    const auto result = std::from_chars(text.data(), text.data() + text.size(), standard);
    // from_chars stops at the first character it can't use and still reports success, so "1.2.3"
    // reads as 1.2. Only the end pointer shows that the whole text was used.
    const bool standardOk = result.ec == std::errc() && result.ptr == text.data() + text.size();
    EXPECT_EQ(parsed, c.ok) << '"' << c.text << '"';
    EXPECT_EQ(standardOk, c.ok) << "the table disagrees with the standard on \"" << c.text << '"';
    if (parsed) {
      // Comparing bits is stricter than ==, which would let 0 pass for -0.
      EXPECT_EQ(std::bit_cast<uint32_t>(mine), std::bit_cast<uint32_t>(standard)) << c.text;
    } else {
      EXPECT_EQ(mine, 7) << "a refused text leaves the value alone: " << c.text;
    }
  }
  double d = 0;
  EXPECT_TRUE(ParseDouble("0.1", d));
  EXPECT_EQ(d, 0.1);
  EXPECT_FALSE(ParseDouble("1e309", d));
}

TEST(NumberTextTest, EveryTextReadsBackAsItsValue) {
  Random random(21);
  for (int i = 0; i < 5000; ++i) {
    // The exponent runs from -30 to 29, so the magnitude stays at or below about 1e35, under the
    // float maximum of about 3.4e38, and no value becomes infinite.
    const float v = random.Range(-1e6f, 1e6f) * std::pow(10.0f, static_cast<float>(random.Range(-30, 30)));
    float back = 0;
    ASSERT_TRUE(ParseFloat(FloatText(v), back)) << FloatText(v);
    ASSERT_EQ(back, v) << FloatText(v);
  }
}

}  // namespace
}  // namespace sledrun
