// One start-up of the game on the saved-progress store in a folder, through the game's own host,
// and its first frame (which builds the level and places its coins): a player's session in-process.
#pragma once

#include <memory>
#include <string>

#include "app/host.h"
#include "app/open_preferences.h"
#include "core/globals.h"
#include "platform/engine/step_frame.h"
#include "platform/headless/silent_audio.h"
#include "platform/sdl/sdl_fonts.h"

namespace sledrun::test {

struct GameOnStore {
  explicit GameOnStore(const std::string& folder) : prefs(OpenPreferences(folder)), host(Wire(*prefs, audio)) {
    host.StartGame();
    host.Frame(kHeadlessFrameStep);
  }
  static Backends Wire(Preferences& prefs, SilentAudio& audio) {
    Backends b;
    b.prefs = Backend<Preferences>::Lent(&prefs);
    b.audio = Backend<Audio>::Lent(&audio);
    b.input = std::make_unique<QueuedInput>();
    SdlFontsOptions fonts;
    fonts.drawGlyphs = false;
    b.fonts = SdlFonts::Create(fonts);
    return b;
  }
  Globals& g() { return Globals::Of(host.scene()); }

  std::unique_ptr<Preferences> prefs;
  SilentAudio audio;
  Host host;
};

}  // namespace sledrun::test
