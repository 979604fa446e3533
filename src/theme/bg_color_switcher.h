// BgColorSwitcher: a palette browser for the scene author, bound to development controls.
#pragma once

#include <string>

#include "core/data.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace sledrun {

class ColorCustomization;
class SunFlare;

class BgColorSwitcher : public Component {
 public:
  // What the daytime label shows; the label itself joins when the interface canvas does.
  std::string txt_Current_Daytime;
  Ref<SunFlare> sunFlare;
  Ref<ColorCustomization> cc;
  const Data::PaletteSet* currentPaletteSet = nullptr;
  int paletteID = 0;
  int daytimeID = 0;

  void Start() override;

  void LoadDaytime(int daytime);
  void NextPalette();
  void PrevPalette();
  // Toggles the game's pause: time scale and listener volume flip between 1 and 0.
  void Pause();
  void SavePalette() {}

 private:
  void Apply();
};

}  // namespace sledrun
