// LevelNameLabel: the level's title at the start of a run. It fades in, holds, then rises to the top of
// the screen and shrinks there, faint, for the rest of the run.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "util/vec.h"

namespace sledrun {

class RectTransform;
class Text;

class LevelNameLabel : public Component {
 public:
  Ref<Text> txt_LevelName;  // set by the scene author
  float topY = 0;           // set by the scene author: the height it rises to
  float startTime = 0;
  Rgba color;  // the text's colour; its alpha is the animated one
  Ref<RectTransform> rt;
  Vec2 startPos;

  void Awake() override;
  void Start() override;
  void Update() override;
};

}  // namespace sledrun
