// The tutorial tooltips' half of the run: the slow stop behind a darkening backdrop and a fading
// listener, the tooltip shown over the paused game, and what a crash or finish during the fade leaves.
#include "core/globals.h"
#include "core/sound_setting.h"
#include "core/state.h"
#include "level/level_builder.h"
#include "level/tooltip_trigger.h"
#include "platform/audio.h"
#include "platform/engine/image.h"
#include "platform/engine/scene.h"
#include "platform/log.h"
#include "player/player.h"
#include "run/game_controller.h"
#include "ui/menu.h"
#include "util/sys.h"

namespace sledrun {
namespace {

// Real seconds from the moment a tooltip is due to the game standing still under it.
constexpr float kTooltipFadeTime = 0.6f;
constexpr float kBackdropGrey = 0.3f;
constexpr float kBackdropAlpha = 0.4f;

}  // namespace

void GameController::OnTooltipDue(TooltipType type) {
  Menu& menu = *Globals::Of(scene()).menu;
  const Ref<Object>& tooltip = type == TooltipType::Jump       ? menu.tooltipJump
                               : type == TooltipType::Backflip ? menu.tooltipBackflip
                                                               : menu.tooltipPlane;
  if (TooltipTrigger* trigger = levelBuilder->tooltipTrigger.get(); trigger && trigger->tooltip == type)
    trigger->currentTooltip = tooltip;
  cor_Tooltip.Stop();
  cor_Tooltip = StartNamed("ShowTooltip_Coroutine", ShowTooltip_Coroutine(tooltip));
}

void GameController::OnLessonJump() { Globals::Of(scene()).menu->CloseTooltips(); }

bool GameController::RiderIsPlane() const {
  const Player* rider = Globals::Of(scene()).player.get();
  return rider && rider->isPlane;
}

bool GameController::TooltipComing() const {
  return static_cast<bool>(levelBuilder->tooltipTrigger) || static_cast<bool>(cor_Tooltip);
}

Sequence GameController::ShowTooltip_Coroutine(Ref<Object> currentTooltip) {
  Globals& g = Globals::Of(scene());
  Menu& menu = *g.menu;
  Image& backdrop = *menu.img_tooltipsContainer;
  Audio* audio = scene().services().audio;
  const double start = time().realtimeSinceStartup;
  backdrop.color = {kBackdropGrey, kBackdropGrey, kBackdropGrey, 0};
  backdrop.gameObject().SetActive(true);
  LogLine("ShowTooltip_Coroutine");
  const float volume = SoundSetting::MasterVolume(g.settingsSound);
  for (;;) {
    const float p = static_cast<float>((time().realtimeSinceStartup - start) / kTooltipFadeTime);
    backdrop.color.a = Sys::Lerp(0, kBackdropAlpha, p);
    if (audio) audio->SetMasterVolume(Sys::Lerp(volume, 0, p));
    scene().time().timeScale = Sys::Lerp(1, 0, p);
    if (p >= 1) {
      menu.ShowTooltip(*currentTooltip);
      levelBuilder->tooltipTrigger = nullptr;
      cor_Tooltip = {};
      g.SetGameState(State::pause);
      co_return;
    }
    co_await WaitFrame();
  }
}

void GameController::AbandonTooltip() {
  // A run that ends under a tooltip or its fade (a crash, the restart from the pause screen) would
  // leave the backdrop, the slowed time and the faded listener to the flows that follow. The tooltip
  // still counts as shown.
  cor_Tooltip.Stop();
  cor_Tooltip = {};
  Globals& g = Globals::Of(scene());
  if (!g.menu->HideTooltips()) return;
  scene().time().timeScale = 1;
  if (Audio* audio = scene().services().audio) audio->SetMasterVolume(SoundSetting::MasterVolume(g.settingsSound));
}

}  // namespace sledrun
