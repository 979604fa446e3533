// The GL driver is loaded ahead only where SDL will draw the window through GLX, and the loading
// leaves SDL's subsystems as it found them.
#include "platform/sdl/gl_driver_preload.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <map>
#include <string>

#include "case_name.h"
#include "platform/cpus.h"

namespace sledrun {
namespace {

struct PreloadCase {
  const char* name;
  std::map<std::string, const char*> env;  // nullptr: unset
  bool loads;
};

class GlDriverPreloadWhere : public ::testing::TestWithParam<PreloadCase> {};

TEST_P(GlDriverPreloadWhere, StartsOnlyForAGlxWindow) {
  const PreloadCase& c = GetParam();
  for (const char* name :
       {"DISPLAY", "SDL_VIDEODRIVER", "SDL_VIDEO_X11_FORCE_EGL", "LIBGL_DRIVERS_PATH", "__GLX_VENDOR_LIBRARY_NAME"})
    unsetenv(name);
  for (const auto& [name, value] : c.env)
    if (value) setenv(name.c_str(), value, 1);
  const Uint32 before = SDL_WasInit(SDL_INIT_EVENTS);
  GlDriverPreload preload = GlDriverPreload::Start();
  // With one CPU nothing could overlap the loading, so it is never started there.
  // Nor where the proprietary NVIDIA driver's GLX draws instead of Mesa's.
  struct stat st;
  const bool nvidia = stat("/proc/driver/nvidia", &st) == 0;
  EXPECT_EQ(preload.started(), c.loads && UsableCpuCount() > 1 && !nvidia);
  preload.Wait();
  EXPECT_FALSE(preload.started());
  EXPECT_EQ(SDL_WasInit(SDL_INIT_EVENTS), before);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, GlDriverPreloadWhere,
    ::testing::Values(PreloadCase{"no display", {}, false},
                      PreloadCase{"an empty display", {{"DISPLAY", ""}}, false},
                      PreloadCase{"an X display", {{"DISPLAY", ":99"}}, true},
                      PreloadCase{"X named as the driver", {{"DISPLAY", ":99"}, {"SDL_VIDEODRIVER", "x11"}}, true},
                      PreloadCase{"offscreen driver", {{"DISPLAY", ":99"}, {"SDL_VIDEODRIVER", "offscreen"}}, false},
                      PreloadCase{"wayland driver", {{"DISPLAY", ":99"}, {"SDL_VIDEODRIVER", "wayland"}}, false},
                      PreloadCase{"EGL forced on X", {{"DISPLAY", ":99"}, {"SDL_VIDEO_X11_FORCE_EGL", "1"}}, false},
                      PreloadCase{"EGL not forced", {{"DISPLAY", ":99"}, {"SDL_VIDEO_X11_FORCE_EGL", "0"}}, true},
                      PreloadCase{"a driver folder chosen", {{"DISPLAY", ":99"}, {"LIBGL_DRIVERS_PATH", "/opt/gl"}}, false},
                      PreloadCase{"Mesa's GLX named", {{"DISPLAY", ":99"}, {"__GLX_VENDOR_LIBRARY_NAME", "mesa"}}, true},
                      PreloadCase{"another vendor's GLX named", {{"DISPLAY", ":99"}, {"__GLX_VENDOR_LIBRARY_NAME", "nvidia"}}, false}),
    [](const ::testing::TestParamInfo<PreloadCase>& info) { return testing::CaseName(info.param.name); });

// A preload that is moved keeps one owner of its thread and of its SDL start.
TEST(GlDriverPreload, AMovedPreloadIsWaitedForOnce) {
  setenv("DISPLAY", ":99", 1);
  unsetenv("SDL_VIDEODRIVER");
  unsetenv("SDL_VIDEO_X11_FORCE_EGL");
  unsetenv("LIBGL_DRIVERS_PATH");
  unsetenv("__GLX_VENDOR_LIBRARY_NAME");
  const Uint32 before = SDL_WasInit(SDL_INIT_EVENTS);
  {
    GlDriverPreload first = GlDriverPreload::Start();
    const bool started = first.started();
    GlDriverPreload second(std::move(first));
    EXPECT_FALSE(first.started());
    EXPECT_EQ(second.started(), started);
  }
  EXPECT_EQ(SDL_WasInit(SDL_INIT_EVENTS), before);
}

}  // namespace
}  // namespace sledrun
