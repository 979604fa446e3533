// The page's calls into the game, exported for the page's script (web/shell.js).
#include "app/page_hooks.h"

#include "app/host.h"
#include "core/globals.h"
#include "core/state.h"
#include "platform/engine/canvas.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace sledrun {

#ifdef __EMSCRIPTEN__

namespace {
Host* g_host = nullptr;
bool g_devKeys = false;
}  // namespace

void AttachPageHooks(Host& host, bool devKeys) {
  g_host = &host;
  g_devKeys = devKeys;
}

extern "C" {

// The back gesture and the Escape key mean what the device's back key means.
EMSCRIPTEN_KEEPALIVE void sledrun_back() {
  if (g_host) g_host->input()->Back();
}

// A hidden tab stops the ride as a back press would, but never resumes one: only a ride in progress
// is paused.
EMSCRIPTEN_KEEPALIVE void sledrun_pause_if_riding() {
  if (g_host && Globals::Of(g_host->scene()).gameState == State::game) g_host->input()->Back();
}

// A development aid for the page's tests (with --dev-keys only): the screen-pixel rectangle of the
// named active interface element, corners from the bottom left, into out[0..3] (left, bottom, right,
// top). False when there is no such element or the aid is off.
EMSCRIPTEN_KEEPALIVE bool sledrun_locate(const char* name, float* out) {
  if (!g_host || !g_devKeys) return false;
  Object* o = g_host->scene().Find(name);
  auto* rt = o && o->activeInHierarchy() ? o->GetComponent<RectTransform>() : nullptr;
  if (!rt || !rt->canvas()) return false;
  rt->canvas()->Refresh();
  const Vec2 lo = rt->LocalToScreen(rt->rectMin()), hi = rt->LocalToScreen(rt->rectMax());
  out[0] = lo.x;
  out[1] = lo.y;
  out[2] = hi.x;
  out[3] = hi.y;
  return true;
}

}  // extern "C"

#else

void AttachPageHooks(Host&, bool) {}

#endif

}  // namespace sledrun
