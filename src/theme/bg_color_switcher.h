// BgColorSwitcher: the palette browser, a development aid. With development keys on, its label names the
// palette in force and its controls change it; key M pauses and resumes the game.
#pragma once

#include "core/data.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace sledrun {

class ColorCustomization;
class SunFlare;
class Text;

class BgColorSwitcher : public Component {
 public:
  // "Daytime: d  |  Palette: p"; the scene author gives the browser a label only with development keys.
  Ref<Text> txt_Current_Daytime;
  Ref<SunFlare> sunFlare;
  Ref<ColorCustomization> cc;
  const Data::PaletteSet* currentPaletteSet = nullptr;
  int paletteID = 0;
  int daytimeID = 0;

  void Start() override;
  // Key M; and the label follows the palettes the level builder loads, so browsing starts from them.
  void Update() override;

  void LoadDaytime(int daytime);
  void NextPalette();
  void PrevPalette();
  // Toggles the game's pause: time scale and listener volume flip between 1 and 0.
  void Pause();
  void SavePalette() {}

 private:
  void Apply();
  // Takes up the palette in force wherever it is in Data's sets.
  void Follow(const Data::Palette* palette);
  void ShowLabel();

  const Data::Palette* shown_ = nullptr;  // the palette the label last named
};

}  // namespace sledrun
