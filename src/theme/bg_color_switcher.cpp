// Browsing the palettes of one time of day, wrapping at both ends.
#include "theme/bg_color_switcher.h"

#include "core/globals.h"
#include "platform/audio.h"
#include "platform/engine/scene.h"
#include "theme/color_customization.h"
#include "theme/load_color_palette.h"

namespace sledrun {

void BgColorSwitcher::Start() { cc = gameObject().GetComponent<ColorCustomization>(); }

void BgColorSwitcher::LoadDaytime(int daytime) {
  daytimeID = daytime;
  currentPaletteSet = &Globals::Of(scene()).data->paletteSet.at(static_cast<size_t>(daytime));
  paletteID = 0;
  Apply();
}

void BgColorSwitcher::NextPalette() {
  if (!currentPaletteSet || currentPaletteSet->palette.empty()) return;
  const int n = static_cast<int>(currentPaletteSet->palette.size());
  paletteID = ((paletteID + 1) % n + n) % n;
  Apply();
}

void BgColorSwitcher::PrevPalette() {
  if (!currentPaletteSet || currentPaletteSet->palette.empty()) return;
  const int n = static_cast<int>(currentPaletteSet->palette.size());
  paletteID = ((paletteID - 1) % n + n) % n;
  Apply();
}

void BgColorSwitcher::Apply() {
  Globals& g = Globals::Of(scene());
  g.currentPalette = &currentPaletteSet->palette.at(static_cast<size_t>(paletteID));
  if (cc) cc->SetColors();
  Theme::LoadColorPalette(g.data->colorizedMaterials, *g.currentPalette);
  txt_Current_Daytime = "Daytime: " + std::to_string(daytimeID) + "  |  Palette: " + std::to_string(paletteID);
}

void BgColorSwitcher::Pause() {
  Time& t = scene().time();
  t.timeScale = 1.0f - t.timeScale;
  if (Audio* audio = scene().services().audio) audio->SetMasterVolume(1.0f - audio->MasterVolume());
}

}  // namespace sledrun
