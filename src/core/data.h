// Data: the scene author's registry of templates, clips, materials and palettes. It has no behaviour;
// game code reaches the authored content only through it. Fields arrive with the content that fills them.
#pragma once

#include "platform/engine/component.h"

namespace sledrun {

class Data : public Component {
 public:
};

}  // namespace sledrun
