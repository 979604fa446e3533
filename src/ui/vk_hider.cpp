// Hiding the element before its first frame when the device speaks English.
#include "ui/vk_hider.h"

#include "platform/engine/object.h"
#include "ui/lang.h"

namespace sledrun {

void VkHider::Start() {
  if (!Lang::UsesRussian(scene())) gameObject().SetActive(false);
}

}  // namespace sledrun
