// ButtonMultipleGfx: tints every graphic of a control at once (its face, icon and wording) as it is
// pressed, released and disabled, fading between the tints.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "util/vec.h"

namespace sledrun {

class Button;
class Graphic;
class RectTransform;

class ButtonMultipleGfx : public Component {
 public:
  struct Transition {
    Ref<Graphic> targetGraphic;
    Rgba color_Normal{1, 1, 1, 1};
    Rgba color_Pressed{1, 1, 1, 1};
    Rgba color_Disabled{1, 1, 1, 1};
  };

  std::vector<Transition> transitions;  // set by the scene author
  float fadeDuration = 0.1f;
  std::vector<Rgba> graphicColors;  // each graphic's own colour, as authored
  std::vector<Rgba> targetColors;
  bool btnLocked = false;  // held down since a press on it
  Ref<RectTransform> rt;
  Ref<Button> btn;
  bool interactableOld = true;

  // The pointer's press on the control and its release anywhere.
  void Clicked();

  void Start() override;
  void Update() override;

 private:
  void Target(Rgba Transition::*tint);
};

}  // namespace sledrun
