// The headless renderer: overlays run, nothing is drawn, a screenshot is refused with a reason.
#include "platform/headless/null_renderer.h"

#include <vector>

#include "platform/log.h"

namespace sledrun {

void NullRenderer::Draw(Scene&) {
  stats_ = {};
  for (RenderOverlay* o : std::vector<RenderOverlay*>(overlays())) o->DrawOverlay(*this);
}

bool NullRenderer::SavePng(const std::string& path) {
  LogLine("no screenshot without a renderer that draws: " + path);
  return false;
}

}  // namespace sledrun
