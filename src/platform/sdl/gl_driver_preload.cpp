// The GL driver's libraries, loaded ahead of SDL on a worker thread.
#include "platform/sdl/gl_driver_preload.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include <SDL.h>

#include "platform/cpus.h"
#include "util/workers.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>
#define SLEDRUN_GL_PRELOAD 1
#endif

namespace sledrun {
namespace {

#ifdef SLEDRUN_GL_PRELOAD
// SDL's X11 video driver draws through GLX unless told otherwise; only then are these the libraries
// it will load.
bool WindowWillUseGlx() {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) return false;
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && *driver && std::string_view(driver) != "x11") return false;
  const char* egl = std::getenv("SDL_VIDEO_X11_FORCE_EGL");
  if (egl && *egl && std::string_view(egl) != "0") return false;
  // A driver folder of the player's own choosing is Mesa's to search.
  if (std::getenv("LIBGL_DRIVERS_PATH")) return false;
  // Where another vendor's GLX draws (chosen by name, or the proprietary NVIDIA driver, whose GLX the
  // GL dispatcher picks for its screens), Mesa's driver would be loaded for nothing: tens of MB resident.
  const char* vendor = std::getenv("__GLX_VENDOR_LIBRARY_NAME");
  if (vendor && *vendor && std::string_view(vendor) != "mesa") return false;
  struct stat st;
  return stat("/proc/driver/nvidia", &st) != 0;
}

// The flags SDL and Mesa open them with, so that their later dlopen calls only count a reference and
// no library is relocated a second time. The handles are kept: the driver lives as long as the window.
void LoadGlDriver() {
  if (!dlopen("libGL.so.1", RTLD_NOW | RTLD_LOCAL)) return;
  void* glx = dlopen("libGLX_mesa.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!glx) return;  // another vendor's GL: it loads its own
  // Mesa's DRI drivers sit in a "dri" folder beside its GLX library; Debian's are one file under many
  // names, and glibc knows an opened file by its inode whichever name Mesa asks for.
  char origin[4096];
  if (dlinfo(glx, RTLD_DI_ORIGIN, origin) != 0) return;
  const std::string dri = std::string(origin) + "/dri/swrast_dri.so";
  struct stat st;
  if (stat(dri.c_str(), &st) != 0) return;
  dlopen(dri.c_str(), RTLD_NOW | RTLD_GLOBAL);
}
#endif

}  // namespace

GlDriverPreload GlDriverPreload::Start() {
  GlDriverPreload preload;
#ifdef SLEDRUN_GL_PRELOAD
  // On one CPU nothing overlaps: the loading would only be moved, and pay for a thread.
  if (!kWorkerThreads || UsableCpuCount() < 2 || !WindowWillUseGlx()) return preload;
  // glibc holds one lock through a whole dlopen, and SDL's event start-up opens libdbus: it goes first,
  // so that the rest of SDL's video start-up (the display's connection, the keyboard, the input
  // method) needs no library and runs beside the driver's loading instead of waiting for it.
  preload.events_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
  preload.thread_ = std::thread(LoadGlDriver);
#endif
  return preload;
}

void GlDriverPreload::Wait() {
  if (thread_.joinable()) thread_.join();
  // SDL counts its subsystems' starts: the window's own start keeps the events running.
  if (events_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
  events_ = false;
}

}  // namespace sledrun
