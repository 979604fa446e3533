// SecondChanceTimerNumber: one number of the second chance's countdown ("3", "2", "1", "GO!"). It grows
// and fades out, then removes itself.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace sledrun {

class RectTransform;
class Text;

class SecondChanceTimerNumber : public Component {
 public:
  Ref<Text> txt;          // set by the scene author
  Ref<RectTransform> rt;  // set by the scene author
  float startTime = 0;

  void Start() override;
  void Update() override;
};

}  // namespace sledrun
