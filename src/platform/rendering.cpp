// The overlay list every renderer keeps.
#include "platform/rendering.h"

#include <algorithm>

namespace sledrun {

// Keeps overlay pointers in the order they were added, without owning them; null or repeated
// additions and removals of absent ones change nothing.
void Renderer::AddOverlay(RenderOverlay* overlay) {
  if (overlay && std::find(overlays_.begin(), overlays_.end(), overlay) == overlays_.end())
    overlays_.push_back(overlay);
}

void Renderer::RemoveOverlay(RenderOverlay* overlay) {
  overlays_.erase(std::remove(overlays_.begin(), overlays_.end(), overlay), overlays_.end());
}

}  // namespace sledrun
