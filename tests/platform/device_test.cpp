// The device service: which addresses may be opened, the recorded backend writing calls down instead of
// acting, and the SDL backend's quit request reaching the window's event loop.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/headless/recorded_device.h"
#include "platform/sdl/sdl_device.h"
#include "platform/sdl/sdl_renderer.h"

namespace sledrun {
namespace {

// Runs a table of addresses through the device's static check and through a fresh recorded
// backend, which must agree, then tries language, opening and quit on the backends themselves. The
// recorded backend answers from state it keeps, so its tests need no window. The SDL test has to
// create a renderer before it quits, because the request is observed by pumping that renderer's
// events.
struct AddressCase {
  const char* what;
  const char* url;
  bool openable;
};

class Addresses : public ::testing::TestWithParam<AddressCase> {};

TEST_P(Addresses, OnlyHttpsAddressesAreOpened) {
  RecordedDevice device;
  EXPECT_EQ(Device::IsOpenableAddress(GetParam().url), GetParam().openable);
  EXPECT_EQ(device.OpenURL(GetParam().url), GetParam().openable);
  EXPECT_EQ(device.openedUrls().size(), GetParam().openable ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, Addresses,
                         ::testing::Values(AddressCase{"https_with_path_and_query", "https://example.org/app?id=1", true},
                                           AddressCase{"https_in_capitals", "HTTPS://example.org", true},
                                           AddressCase{"plain_http", "http://example.org", false},
                                           AddressCase{"local_file", "file:///etc/passwd", false},
                                           AddressCase{"script", "javascript:alert(1)", false},
                                           AddressCase{"store_scheme", "market://details?id=x", false},
                                           AddressCase{"https_without_host", "https://", false},
                                           AddressCase{"https_empty_host_with_path", "https:///path", false},
                                           AddressCase{"https_without_slashes", "https:example.org", false},
                                           AddressCase{"space_in_host", "https://a b", false},
                                           AddressCase{"newline_then_an_option", "https://a\n--option", false},
                                           AddressCase{"leading_space", " https://example.org", false},
                                           AddressCase{"empty", "", false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(RecordedDevice, WritesCallsDownWithoutActing) {
  RecordedDevice device({"uk_UA", "en"});
  EXPECT_EQ(device.SystemLanguage(), "uk_UA");
  // An empty list is a valid setting and gives an empty language, not the previous one.
  device.SetPreferredLanguages({});
  EXPECT_EQ(device.SystemLanguage(), "");
  ASSERT_TRUE(device.OpenURL("https://one.example"));
  ASSERT_TRUE(device.OpenURL("https://two.example"));
  EXPECT_EQ(device.openedUrls(), (std::vector<std::string>{"https://one.example", "https://two.example"}));
  EXPECT_FALSE(device.QuitRequested());
  device.Quit();
  EXPECT_TRUE(device.QuitRequested());
  EXPECT_EQ(device.quitCalls(), 1);
}

TEST(SdlDevice, QuitReachesTheWindowsEventLoop) {
  // Both variables go in before the renderer is created, since SDL picks its video driver when
  // video starts.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
  SdlRendererOptions o;
  o.width = 64;
  o.height = 64;
  o.vsync = false;
  auto renderer = SdlRenderer::Create(o);
  ASSERT_NE(renderer, nullptr);
  SdlDevice device;
  // This first pump must find nothing, so that the true result after Quit can only come from the
  // request.
  EXPECT_FALSE(renderer->PumpEvents());
  device.Quit();
  EXPECT_TRUE(device.QuitRequested());
  EXPECT_TRUE(renderer->PumpEvents());
  // Refused before SDL is asked: nothing is started for it.
  EXPECT_FALSE(device.OpenURL("file:///bin/sh"));
}

}  // namespace
}  // namespace sledrun
