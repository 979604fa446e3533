// Start-up: platform options, then the first-start-up keys or the saved progress of a later start-up.
#include "run/init.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/globals.h"
#include "core/integrity.h"
#include "core/pref_keys.h"
#include "core/sound_setting.h"
#include "core/sys_prefs.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "platform/engine/scene.h"
#include "platform/engine/text.h"
#include "platform/log.h"
#include "ui/menu.h"
#include "util/sys.h"

namespace sledrun {

void Init::Awake() {
  Globals& g = Globals::Of(scene());
  // The scene starts on the main screen; the event stream opens with it.
  g.SetGameState(State::menu);
  Time& t = scene().time();
  t.targetFrameRate = 120;
  t.sleepTimeout = kNeverSleep;

  Services& services = scene().services();
  if (services.input) services.input->Reset();
  if (services.prefs) LoadProgress(*services.prefs, g);
  if (services.audio) services.audio->SetMasterVolume(SoundSetting::MasterVolume(g.settingsSound));
}

void Init::Start() {
  Globals& g = Globals::Of(scene());
  Menu& menu = *g.menu;
  const bool soundOn = g.settingsSound > 0;
  menu.btn_SoundOff->SetActive(!soundOn);
  menu.btn_SoundOn->SetActive(soundOn);
  const std::string coins = Sys::NormalizeBigNumber(std::to_string(g.playerCoins));
  menu.txt_GameCoinsVal->text = coins;
  menu.txt_MenuCoinsVal->text = coins;
}

void Init::LoadProgress(Preferences& prefs, Globals& g) {
  using namespace PrefKeys;
  // The first start-up's keys are one commit: a kill between two of them would leave the counter
  // that marks the first start-up as done without the sound setting or rider 0 behind it, for good.
  PrefTransaction startUp(prefs);
  if (prefs.HasKey(kSystemCounter)) {
    // Past the largest int the count stays there: the counter only tells a first start-up apart.
    const int stored = Sys::LoadInt(prefs, kSystemCounter);
    g.systemCounter = stored < std::numeric_limits<int>::max() ? stored + 1 : stored;
    Sys::SaveInt(prefs, kSystemCounter, g.systemCounter);
    g.settingsSound = Sys::LoadInt(prefs, kSettingsSound);
    g.playerCoins = Sys::LoadInt(prefs, kPlayerCoins);
    if (!CoinsVerified(prefs)) {
      // The hash key stays as it was: the next coin write stores a matching one.
      Sys::SaveInt(prefs, kPlayerCoins, 0);
      g.playerCoins = 0;
    }
    // A level number out of range can only come from a hand edit or a damaged store: below 0 it
    // would index the palette table out of range, past the last its label and finish would overflow.
    g.currentLevelNum = std::clamp(Sys::LoadInt(prefs, kCurrentLevel), 0, Globals::kMaxLevelNum);
    g.tooltipJumpIsShowed = Sys::IntToBool(Sys::LoadInt(prefs, kTooltipJumpIsShowed));
    g.tooltipBackflipIsShowed = Sys::IntToBool(Sys::LoadInt(prefs, kTooltipBackflipIsShowed));
    g.tooltipPlaneIsShowed = Sys::IntToBool(Sys::LoadInt(prefs, kTooltipPlaneIsShowed));
    return;
  }
  Sys::SaveInt(prefs, kSystemCounter, 1);
  g.systemCounter = 1;
  g.settingsSound = 1;
  Sys::SaveInt(prefs, kSettingsSound, 1);
  Sys::SaveInt(prefs, kPlayerCoins, 0);
  Sys::SaveInt(prefs, kCurrentLevel, 0);
  g.playerCoins = 0;
  Sys::SaveInt(prefs, kTooltipJumpIsShowed, 0);
  Sys::SaveInt(prefs, kTooltipBackflipIsShowed, 0);
  Sys::SaveInt(prefs, kTooltipPlaneIsShowed, 0);
  g.tooltipJumpIsShowed = g.tooltipBackflipIsShowed = g.tooltipPlaneIsShowed = false;
  UnlockRider(prefs, 0);
}

}  // namespace sledrun
