// The interface's painted boxes at sizes smaller than their own corners and lip: painted whole,
// within their own texels.
#include "content/screens_art.h"

#include <gtest/gtest.h>

#include "content/screen_kit.h"
#include "platform/engine/texture.h"

namespace sledrun {
namespace {

// Paints boxes only a few texels in size and checks the texture against the end that BoxEnd
// reports. Each row runs as a test of its own through GetParam, and a null box ends it before the
// texture is read.
struct TinyBox {
  const char* name;
  int w, h;
  ScreensArt::BoxStyle style;
};

class TinyBoxes : public ::testing::TestWithParam<TinyBox> {};

TEST_P(TinyBoxes, ArePaintedWithinTheirTexels) {
  const TinyBox& c = GetParam();
  const int end = ScreensArt::BoxEnd(c.w, c.h, c.style);
  EXPECT_GE(end, 0);
  const auto box = ScreensArt::Box(c.w, c.h, c.style);
  ASSERT_NE(box, nullptr);
  // With a positive end the width follows from it alone, 2 * 5 + 2 = 12 for an end of 5; zero
  // keeps the full width.
  EXPECT_EQ(box->width(), end > 0 ? 2 * end + 2 : c.w);
  EXPECT_EQ(box->height(), c.h);
  EXPECT_EQ(box->bytes().size(), static_cast<size_t>(box->width()) * c.h * 4);
}

INSTANTIATE_TEST_SUITE_P(
    LipTallerThanTheBox, TinyBoxes,
    ::testing::Values(TinyBox{"OneTexel", 1, 1, ScreenKit::Panel()}, TinyBox{"ThreeByThree", 3, 3, ScreenKit::Panel()},
                      TinyBox{"WideAndFlat", 140, 10, ScreenKit::Panel()},
                      TinyBox{"JustTheLip", 40, 8, ScreenKit::Look({1, 1, 1, 1}, {1, 1, 1, 1}, {0, 0, 0, 1}, 30, 8)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sledrun
