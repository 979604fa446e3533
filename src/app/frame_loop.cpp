// The two drivers of the same frame step.
#include "app/frame_loop.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace sledrun {

#ifdef __EMSCRIPTEN__

namespace {

// The browser calls back through a plain function; the loop lives as long as the page.
struct WebLoop {
  std::function<bool()> frame;
  std::function<void()> finish;
};
WebLoop* g_loop = nullptr;

void WebFrame() {
  if (g_loop->frame()) return;
  emscripten_cancel_main_loop();
  g_loop->finish();
}

}  // namespace

void RunFrames(std::function<bool()> frame, std::function<void()> finish) {
  g_loop = new WebLoop{std::move(frame), std::move(finish)};
  // 0 frames per second: requestAnimationFrame. The last argument stops this call here for good,
  // leaving its caller's objects alive for the frames to use.
  emscripten_set_main_loop(WebFrame, 0, 1);
}

bool BrowserPacesFrames() { return true; }

#else

void RunFrames(std::function<bool()> frame, std::function<void()> finish) {
  while (frame()) {
  }
  finish();
}

bool BrowserPacesFrames() { return false; }

#endif

}  // namespace sledrun
