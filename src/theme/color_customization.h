// ColorCustomization: a copy of the palette in force, written before every palette load and never
// read back by the game (it is there for whoever inspects the scene).
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "core/sun_type.h"
#include "util/vec.h"

namespace sledrun {

class Data;

class ColorCustomization : public Component {
 public:
  Ref<Data> data;
  Rgba mainGradTopColor;
  Rgba mainGradBottomColor;
  Rgba roadColor;
  Rgba roadForegroundColor;
  Rgba ambientColor;
  SunType sunType = SunType::None;
  Rgba sunFlareColor;
  float sunBrightness = 0;
  bool reloadComp = false;

  // Copies the game controller's current palette.
  void SetColors();
};

}  // namespace sledrun
