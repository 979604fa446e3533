// A picture painted when first needed: its texels are the ones it would have had made at once (also
// where its painter gives too few or too many), it is painted once whichever way it is first read or
// written, and a write lands on the painted texels.
#include "platform/engine/texture.h"

#include <gtest/gtest.h>

namespace sledrun {
namespace {

const std::vector<uint32_t> kTexels{0xff000080, 0x00ff00ff, 0x0000ffff, 0x10203040, 0xffffffff, 0x00000000};

struct FirstTouch {
  const char* name;
  void (*touch)(Texture&);
};

class DeferredTexture : public ::testing::TestWithParam<FirstTouch> {};

TEST_P(DeferredTexture, IsPaintedOnceByItsFirstUseWithTheTexelsItWouldHaveHad) {
  int painted = 0;
  auto later = Texture::Deferred(3, 2, [&painted] {
    ++painted;
    return kTexels;
  });
  const auto now = Texture::FromRgba8(3, 2, kTexels);
  EXPECT_EQ(later->width(), 3);
  EXPECT_EQ(later->height(), 2);
  EXPECT_EQ(painted, 0);
  GetParam().touch(*later);
  EXPECT_EQ(painted, 1);
  later->Make();
  EXPECT_EQ(painted, 1);
  EXPECT_EQ(later->GetPixel(1, 0), now->GetPixel(1, 0));
  EXPECT_EQ(later->GetPixel(2, 1), now->GetPixel(2, 1));
}

INSTANTIATE_TEST_SUITE_P(
    Touches, DeferredTexture,
    ::testing::Values(FirstTouch{"View", [](Texture& t) { EXPECT_NE(t.View().bytes, nullptr); }},
                      FirstTouch{"Bytes", [](Texture& t) { EXPECT_EQ(t.bytes().size(), 24u); }},
                      FirstTouch{"GetPixel", [](Texture& t) { EXPECT_EQ(t.GetPixel(0, 0), (Rgba{1, 0, 0, 128 / 255.0f})); }},
                      FirstTouch{"SetPixelElsewhere", [](Texture& t) { t.SetPixel(0, 1, {0, 0, 0, 1}); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DeferredTexture, PadsOrCutsItsTexelsAsOneMadeAtOnce) {
  const std::vector<uint32_t> shorter(kTexels.begin(), kTexels.begin() + 4), longer = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  for (const std::vector<uint32_t>& texels : {shorter, kTexels, longer}) {
    auto later = Texture::Deferred(3, 2, [texels] { return texels; });
    EXPECT_EQ(later->bytes(), Texture::FromRgba8(3, 2, texels)->bytes()) << texels.size() << " texels";
  }
}

TEST(DeferredTexture, InUploadOrderKeepsItsBytesAsTheyLie) {
  // The same texels as kTexels, each word put together channel by channel where the upload order says.
  std::vector<uint32_t> words;
  for (uint32_t t : kTexels) {
    using O = Texture::UploadOrder;
    words.push_back((t >> 24) << O::kRed | (t >> 16 & 0xFF) << O::kGreen | (t >> 8 & 0xFF) << O::kBlue | (t & 0xFF) << O::kAlpha);
  }
  auto later = Texture::DeferredInUploadOrder(3, 2, [words] { return words; });
  EXPECT_EQ(later->bytes(), Texture::FromRgba8(3, 2, kTexels)->bytes());
}

TEST(DeferredTextureWrite, LandsOnThePaintedTexels) {
  auto t = Texture::Deferred(3, 2, [] { return kTexels; });
  t->SetPixel(0, 0, {0, 0, 0, 1});
  EXPECT_EQ(t->GetPixel(0, 0), (Rgba{0, 0, 0, 1}));
  EXPECT_EQ(t->GetPixel(1, 0), (Rgba{0, 1, 0, 1})) << "the rest of the picture was painted under the write";
}

}  // namespace
}  // namespace sledrun
