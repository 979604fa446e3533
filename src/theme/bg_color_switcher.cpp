// Browsing the palettes of one time of day, wrapping at both ends, and the browser's development key.
#include "theme/bg_color_switcher.h"

#include <string>

#include "core/globals.h"
#include "core/sound_setting.h"
#include "platform/audio.h"
#include "platform/engine/scene.h"
#include "platform/engine/text.h"
#include "platform/input.h"
#include "theme/color_customization.h"
#include "theme/load_color_palette.h"

namespace sledrun {

// Keeps a palette set and an index into it, and makes the chosen palette the one in force. Loading
// a daytime or stepping settles the selection, then Apply publishes it through Globals, recolours
// the materials and rewrites the label. Update covers the other direction: when the palette in
// force was changed elsewhere, Follow finds its set and index, so the next step starts from there.
void BgColorSwitcher::Start() { cc = gameObject().GetComponent<ColorCustomization>(); }

void BgColorSwitcher::Update() {
  const Input* input = scene().services().input;
  if (input && input->DevKeyPressed("M")) Pause();
  const Globals& g = Globals::Of(scene());
  if (txt_Current_Daytime && g.currentPalette != shown_) Follow(g.currentPalette);
}

void BgColorSwitcher::LoadDaytime(int daytime) {
  daytimeID = daytime;
  // A negative daytime becomes a huge size_t, so at throws for it just as for one past the end.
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
  // The remainder keeps the sign in C++: with 3 palettes, index 0 gives -1 % 3 = -1, and adding 3
  // wraps it to 2.
  paletteID = ((paletteID - 1) % n + n) % n;
  Apply();
}

void BgColorSwitcher::Apply() {
  Globals& g = Globals::Of(scene());
  g.currentPalette = &currentPaletteSet->palette.at(static_cast<size_t>(paletteID));
  // Marked as shown here so that the next Update does not search for the browser's own change.
  shown_ = g.currentPalette;
  if (cc) cc->SetColors();
  Theme::LoadColorPalette(g.data->colorizedMaterials, *g.currentPalette);
  ShowLabel();
}

void BgColorSwitcher::Follow(const Data::Palette* palette) {
  // Set before the search, so a palette found in no set is looked for once, not every frame.
  shown_ = palette;
  const std::vector<Data::PaletteSet>& sets = Globals::Of(scene()).data->paletteSet;
  for (size_t d = 0; d < sets.size(); ++d)
    for (size_t i = 0; i < sets[d].palette.size(); ++i) {
      // Matched by address, so two palettes with equal colours stay distinct.
      if (&sets[d].palette[i] != palette) continue;
      daytimeID = static_cast<int>(d);
      paletteID = static_cast<int>(i);
      currentPaletteSet = &sets[d];
      ShowLabel();
      return;
    }
}

void BgColorSwitcher::ShowLabel() {
  if (Text* label = txt_Current_Daytime.get())
    label->text = "Daytime: " + std::to_string(daytimeID) + "  |  Palette: " + std::to_string(paletteID);
}

void BgColorSwitcher::Pause() {
  Time& t = scene().time();
  t.timeScale = 1.0f - t.timeScale;
  // Paused, silent; running, the player's sound setting again, by the one master-volume rule.
  const bool paused = t.timeScale == 0;
  if (Audio* audio = scene().services().audio)
    audio->SetMasterVolume(SoundSetting::MasterVolume(Globals::Of(scene()).settingsSound, paused));
}

}  // namespace sledrun
