// The texture helpers apart from a screen: a copy is the source's twin with its own identity, and a
// renderer with no pixels to read gives no texture.
#include "platform/engine/texture_helpers.h"

#include <gtest/gtest.h>

#include "platform/headless/null_renderer.h"

namespace sledrun {
namespace {

TEST(CopyTexture, IsTheSourcesTwinWithAnIdentityOfItsOwn) {
  auto src = Texture::FromPixels(3, 2, {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 0.5f}, {0, 0, 0, 1}, {0.2f, 0.4f, 0.6f, 1}});
  src->filterMode = FilterMode::Point;
  src->wrapMode = WrapMode::Repeat;
  const std::shared_ptr<Texture> copy = ExtensionMethod::CopyTexture(*src);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->width(), 3);
  EXPECT_EQ(copy->height(), 2);
  EXPECT_EQ(copy->bytes(), src->bytes());
  EXPECT_EQ(copy->filterMode, FilterMode::Point);
  EXPECT_EQ(copy->wrapMode, WrapMode::Repeat);
  EXPECT_NE(copy->id(), src->id()) << "a backend must upload the copy as a texture of its own";
  copy->SetPixel(0, 0, {0, 0, 0, 0});
  EXPECT_EQ(src->GetPixel(0, 0), (Rgba{1, 0, 0, 1})) << "the copy's pixels are its own";
}

TEST(ToTexture2D, ARendererWithoutPixelsGivesNoTexture) {
  NullRenderer screen;
  EXPECT_EQ(ExtensionMethod::ToTexture2D(screen, true, WrapMode::Clamp), nullptr);
}

}  // namespace
}  // namespace sledrun
