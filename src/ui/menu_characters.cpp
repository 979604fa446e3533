// The rider selection of the main screen: browsing, the locked and unlocked looks, and buying a rider
// for coins with the padlock's burst.
#include <string>

#include "core/globals.h"
#include "core/integrity.h"
#include "core/run_listener.h"
#include "core/sound.h"
#include "platform/engine/event_log.h"
#include "platform/engine/image.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"
#include "platform/engine/text.h"
#include "ui/count_indicator.h"
#include "ui/menu.h"
#include "ui/ui_label_info.h"
#include "util/sys.h"

namespace sledrun {
namespace {

// Lets the player step through the riders, shows the chosen one as locked or ready, and sells a
// locked one for coins. Globals' charID is the selection that all of this shares: browsing stores
// it first, and the launch pad, the lock look, the indicator and the purchase then read it. The
// look comes from the saved preferences each time the rider changes. A purchase applies the
// unlocked look at once and leaves only the padlock's burst to a sequence that runs over the next
// frames.
constexpr float kBurstTime = 0.2f;  // game seconds of the padlock's burst
constexpr float kBurstScale = 8;    // its size at the end, times its own
constexpr int kUnlockSoundInstances = 1;

int RiderCount(const Scene& scene) { return static_cast<int>(Globals::Of(scene).data->pfb_Characters.size()); }

// i wrapped into [0, n): -1 is the last rider.
int Wrap(int i, int n) { return ((i % n) + n) % n; }

}  // namespace

void Menu::SetNextCharacter() {
  Globals& g = Globals::Of(scene());
  // Wrap divides by the rider count, so the list must hold at least one rider. With 5 riders, 4 +
  // 1 gives 0.
  g.charID = Wrap(g.charID + 1, RiderCount(scene()));
  ChangeCharacter(g.charID);
}

void Menu::SetPrevCharacter() {
  Globals& g = Globals::Of(scene());
  // From rider 0 of 5 this wraps -1: the C++ remainder is -1, and adding 5 gives 4.
  g.charID = Wrap(g.charID - 1, RiderCount(scene()));
  ChangeCharacter(g.charID);
}

// Works from charID, so a caller must store the selection there before the call.
void Menu::ChangeCharacter(int /*id*/) {
  Globals& g = Globals::Of(scene());
  // The new rider is put in place before InitCharacterInfo sets the locked or unlocked look for
  // it.
  g.Run().ReplaceRiderOnLaunchPad(g.charID);
  InitCharacterInfo();
  charsCountIndicator->SetNum(g.charID);
}

void Menu::InitCharacterInfo() {
  const Preferences* prefs = scene().services().prefs;
  // Without a preferences store the rider counts as locked.
  if (prefs && RiderUnlocked(*prefs, Globals::Of(scene()).charID))
    UnlockCurrentPlayerImmediate();
  else
    LockCurrentPlayer();
}

// The counterpart of UnlockCurrentPlayerImmediate: both set the same four things, so exactly one
// of the buy and start buttons is active after either.
void Menu::LockCurrentPlayer() {
  Globals::Of(scene()).Run().ShowRiderLocked(true);
  img_PlayerLockIcon->gameObject().SetActive(true);
  btn_BuyForCoins->SetActive(true);
  btn_TapToStart->SetActive(false);
  EmitCharacter(true);
}

void Menu::UnlockCurrentPlayerImmediate() {
  Globals::Of(scene()).Run().ShowRiderLocked(false);
  img_PlayerLockIcon->gameObject().SetActive(false);
  btn_BuyForCoins->SetActive(false);
  btn_TapToStart->SetActive(true);
  EmitCharacter(false);
}

void Menu::BuyCurrentPlayerForCoins() {
  Globals& g = Globals::Of(scene());
  EventLog* events = scene().services().events;
  // A balance equal to the price is enough and leaves 0 coins.
  if (g.playerCoins < kRiderPrice) {
    label_NotEnoughCoins->gameObject().SetActive(true);
    // Init restarts the message's clock, so a repeated refusal shows it for its full time again.
    label_NotEnoughCoins->Init();
    if (events && events->enabled())
      events->Emit(EventLog::Line("buy").Int("id", g.charID).Bool("ok", false).Int("coins", g.playerCoins));
    return;
  }
  BuyCurrentPlayer();
  // Deducted before the save, the display and the event, which all take the remaining balance.
  g.playerCoins -= kRiderPrice;
  // The coins and the lock go to the store in one write with their seals: a kill between two writes
  // would otherwise leave the coins spent and the rider still for sale.
  if (Preferences* prefs = scene().services().prefs) SaveRiderPurchase(*prefs, g.charID, g.playerCoins);
  ShowCoins(g.playerCoins);
  if (events && events->enabled())
    events->Emit(EventLog::Line("buy").Int("id", g.charID).Bool("ok", true).Int("coins", g.playerCoins));
}

void Menu::BuyCurrentPlayer() {
  UnlockCurrentPlayerImmediate();
  // The unlocked look has just switched the padlock off; the burst needs it visible again.
  img_PlayerLockIcon->gameObject().SetActive(true);
  Sound::PlayClip(scene(), Globals::Of(scene()).data->snd_UnlockPlayer, kUnlockSoundInstances)->SetVolume(1);
  // An earlier burst is stopped so that two sequences never drive the same icon.
  cor_HideLockIcon.Stop();
  cor_HideLockIcon = StartSequence(HideLockIconCoroutine());
}

// Changes only the saved state: no coins are taken and the screen is not refreshed.
void Menu::UnlockPlayer(int id) {
  if (Preferences* prefs = scene().services().prefs) UnlockRider(*prefs, id);
}

Sequence Menu::HideLockIconCoroutine() {
  const Ref<Image> icon = img_PlayerLockIcon;
  const float start = static_cast<float>(time().time);
  for (;;) {
    // Tested again after each wait, as the icon may be gone by then.
    if (!icon) co_return;
    const float p = Sys::Clamp01((static_cast<float>(time().time) - start) / kBurstTime);
    // Halfway, at 0.1 s, p is 0.5: the icon is 4.5 times its size and half transparent.
    const float s = 1 + (kBurstScale - 1) * p;
    icon->gameObject().SetLocalScale({s, s, 1});
    icon->color.a = 1 - p;
    if (p >= 1) {
      // LockCurrentPlayer only activates the icon, so its size and colour must be restored here
      // for the next locked rider.
      icon->gameObject().SetLocalScale({1, 1, 1});
      icon->color = {1, 1, 1, 1};
      icon->gameObject().SetActive(false);
      co_return;
    }
    co_await WaitFrame();
  }
}

void Menu::ShowCoins(int coins) {
  const std::string text = Sys::NormalizeBigNumber(std::to_string(coins));
  txt_GameCoinsVal->text = text;
  txt_MenuCoinsVal->text = text;
}

void Menu::EmitCharacter(bool locked) const {
  EventLog* events = scene().services().events;
  if (!events || !events->enabled()) return;
  const Globals& g = Globals::Of(scene());
  events->Emit(EventLog::Line("character").Int("id", g.charID).Bool("locked", locked));
}

}  // namespace sledrun
