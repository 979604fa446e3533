// The headless renderer: nothing is drawn, a screenshot is refused with a reason.
#include "platform/headless/null_renderer.h"

#include "platform/log.h"

namespace sledrun {

bool NullRenderer::SavePng(const std::string& path) {
  LogLine("no screenshot without a renderer that draws: " + path);
  return false;
}

}  // namespace sledrun
