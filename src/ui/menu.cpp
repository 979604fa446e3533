// The screen sequences, the back-key table, pause, the sound setting, links and quitting.
#include "ui/menu.h"

#include "core/globals.h"
#include "core/run_listener.h"
#include "core/pref_keys.h"
#include "core/sound_setting.h"
#include "core/state.h"
#include "core/sys_prefs.h"
#include "platform/audio.h"
#include "platform/device.h"
#include "platform/engine/canvas.h"
#include "platform/engine/canvas_group.h"
#include "platform/engine/event_log.h"
#include "platform/engine/image.h"
#include "platform/engine/scene.h"
#include "platform/input.h"
#include "util/sys.h"

namespace sledrun {
namespace {

// Holds the back key while a screen animates and lets it go however the animation ends: finished,
// its screen gone, or the sequence stopped (a stopped sequence's locals go with its frame).
class EscLock {
 public:
  explicit EscLock(bool& flag) : flag_(flag) { flag_ = true; }
  ~EscLock() { flag_ = false; }
  EscLock(const EscLock&) = delete;
  EscLock& operator=(const EscLock&) = delete;

 private:
  bool& flag_;
};

constexpr float kDuration = 0.1f;
constexpr float kShowDelay = 0.1f;
constexpr int kFadeOnly = 0;
constexpr int kFadeAndZoom = 1;

CanvasGroup& GroupOf(Object& screen) {
  CanvasGroup* g = screen.GetComponent<CanvasGroup>();
  if (!g) g = screen.AddComponent<CanvasGroup>();  // a panel authored without one still animates
  return *g;
}

void SetFlags(CanvasGroup& g, bool live) {
  g.interactable = live;
  g.blocksRaycasts = live;
}

}  // namespace

void Menu::ShowScreen(Object* screen) { StartSequence(ShowScreenCoroutine(screen, kShowDelay, kFadeOnly)); }
void Menu::HideScreen(Object* screen) { StartSequence(HideScreenCoroutine(screen, 0, kFadeOnly)); }
void Menu::ShowScreenZoom(Object* screen) { StartSequence(ShowScreenCoroutine(screen, kShowDelay, kFadeAndZoom)); }
void Menu::HideScreenZoom(Object* screen) { StartSequence(HideScreenCoroutine(screen, 0, kFadeAndZoom)); }

Sequence Menu::ShowScreenCoroutine(Ref<Object> screen, float delay, int type) {
  Object* o = screen.get();
  if (!o) co_return;
  const double start = time().realtimeSinceStartup + delay;
  CanvasGroup& g = GroupOf(*o);
  if (o->activeSelf() && g.alpha > 0.999f) {
    g.alpha = 1;
    co_return;
  }
  g.alpha = 0;
  SetFlags(g, false);
  o->SetActive(true);
  const EscLock lock(escLocked);
  EmitScreen(*o, true);
  for (;;) {
    if (!screen) co_return;
    const float p = static_cast<float>((time().realtimeSinceStartup - start) / kDuration);
    g.alpha = Sys::Clamp01(p);
    if (type == kFadeAndZoom) {
      const float k = Sys::Lerp(0.3f, 1, p);
      o->SetLocalScale({k, k, 0});
    }
    if (p > 1) {
      g.alpha = 1;
      SetFlags(g, true);
      co_return;
    }
    co_await WaitFrame();
  }
}

Sequence Menu::HideScreenCoroutine(Ref<Object> screen, float delay, int type) {
  Object* o = screen.get();
  if (!o) co_return;
  const double start = time().realtimeSinceStartup + delay;
  CanvasGroup& g = GroupOf(*o);
  if (!o->activeSelf() && g.alpha < 0.001f) {
    g.alpha = 0;
    co_return;
  }
  SetFlags(g, false);
  const EscLock lock(escLocked);
  // Hiding a panel that is already off still runs its fade (and holds the back key), unseen.
  if (o->activeSelf()) EmitScreen(*o, false);
  for (;;) {
    if (!screen) co_return;
    const float p = static_cast<float>((time().realtimeSinceStartup - start) / kDuration);
    g.alpha = 1 - Sys::Clamp01(p);
    if (type == kFadeAndZoom) {
      const float k = Sys::Lerp(1, 1.5f, p);
      o->SetLocalScale({k, k, 0});
    }
    if (p > 1) {
      // Left at full opacity, so that a later direct activation shows it.
      g.alpha = 1;
      SetFlags(g, true);
      o->SetActive(false);
      co_return;
    }
    co_await WaitFrame();
  }
}

void Menu::SetScreenActive(Object* screen, bool active) {
  if (!screen || screen->activeSelf() == active) return;
  screen->SetActive(active);
  EmitScreen(*screen, active);
}

void Menu::BackMenu() {
  auto active = [](const Ref<Object>& s) { return s && s->activeSelf(); };
  auto show = [this](const Ref<Object>& s) { StartSequence(ShowScreenCoroutine(s, kShowDelay, kFadeOnly)); };
  auto hide = [this](const Ref<Object>& s) { StartSequence(HideScreenCoroutine(s, 0, kFadeOnly)); };
  // A tooltip, and its fade, pause the game themselves; a pause over them would resume into a running
  // game under the tooltip. Its close control is the way on.
  if (img_tooltipsContainer && img_tooltipsContainer->gameObject().activeSelf()) return;
  if (active(scr_Main)) {
    // Where the game cannot end itself (a page) the main screen is where back stops.
    if (const Device* device = scene().services().device; device && !device->CanQuit()) return;
    hide(scr_Main);
    show(scr_ExitConfirm);
    hide(scr_CoinsLabel);
  } else if (active(scr_Game)) {
    hide(scr_Game);
    show(scr_Pause);
    PauseGame(true);
  } else if (active(scr_Pause)) {
    hide(scr_Pause);
    show(scr_Game);
    PauseGame(false);
  } else if (active(scr_ExitConfirm)) {
    hide(scr_ExitConfirm);
    show(Globals::Of(scene()).gameState == State::pause ? scr_Pause : scr_Main);
    show(scr_CoinsLabel);
  }
}

void Menu::PauseGame(bool state) {
  Globals& g = Globals::Of(scene());
  scene().time().timeScale = state ? 0.0f : 1.0f;
  if (Audio* audio = scene().services().audio)
    audio->SetMasterVolume(SoundSetting::MasterVolume(g.settingsSound, state));
  // Resuming returns to the state the pause came from: paused in a second chance's countdown, the run
  // is still over until "GO!", and a tap must not make the frozen rider jump.
  if (state && g.gameState != State::pause) stateBeforePause = g.gameState;
  g.SetGameState(state ? State::pause : stateBeforePause);
}

void Menu::SetSettingsVolume(int vol) {
  if (Preferences* prefs = scene().services().prefs) Sys::SaveInt(*prefs, PrefKeys::kSettingsSound, vol);
  Globals::Of(scene()).settingsSound = vol;
  if (Audio* audio = scene().services().audio) audio->SetMasterVolume(SoundSetting::MasterVolume(vol));
}

void Menu::CloseTooltips() {
  Globals& g = Globals::Of(scene());
  if (g.Run().TooltipComing()) return;
  scene().time().timeScale = 1;
  g.SetGameState(State::game);
  if (Audio* audio = scene().services().audio) audio->SetMasterVolume(SoundSetting::MasterVolume(g.settingsSound));
  HideTooltips();
}

void Menu::ShowTooltip(Object& tooltip) {
  tooltip.SetActive(true);
  EmitTooltip(tooltip, true);
}

bool Menu::HideTooltips() {
  bool any = false;
  for (const Ref<Object>& tooltip : {tooltipJump, tooltipBackflip, tooltipPlane}) {
    if (!tooltip->activeSelf()) continue;
    tooltip->SetActive(false);
    EmitTooltip(*tooltip, false);
    any = true;
  }
  Object& backdrop = img_tooltipsContainer->gameObject();
  any = any || backdrop.activeSelf();
  backdrop.SetActive(false);
  return any;
}

void Menu::EmitTooltip(const Object& tooltip, bool shown) const {
  if (EventLog* events = scene().services().events; events && events->enabled())
    events->Emit(EventLog::Line("tooltip").Str("name", tooltip.name).Bool("shown", shown));
}

void Menu::OpenURL(const std::string& url) {
  if (Device* device = scene().services().device) device->OpenURL(url);
}

void Menu::QuitGame() {
  if (Device* device = scene().services().device) device->Quit();
}

void Menu::Update() {
  const Input* input = scene().services().input;
  if (input && input->BackPressed() && !escLocked) BackMenu();
  // A gamepad's Start is the pause control and the resume control, and nothing outside a run.
  if (input && input->PausePressed() && !escLocked && ((scr_Game && scr_Game->activeSelf()) || (scr_Pause && scr_Pause->activeSelf())))
    BackMenu();
  if (input && input->Away() != away_) OnAway(input->Away());
  // Like the back key, the pause waits for a screen animation to end.
  if (away_ && !awayActed_ && !escLocked) ActOnAway();
  UpdateFocus();
  // Between runs and while paused the screen may dim and sleep as the system likes; a ride holds it awake.
  scene().time().sleepTimeout = Globals::Of(scene()).gameState == State::game ? kNeverSleep : 0;
}

void Menu::UpdateFocus() {
  const bool tooltipUp = img_tooltipsContainer && img_tooltipsContainer->gameObject().activeSelf();
  const bool riding = scr_Game && scr_Game->activeSelf() && !tooltipUp;
  for (Canvas* canvas : Canvas::All(scene())) canvas->focusEnabled = !riding;
}

void Menu::OnAway(bool away) {
  away_ = away;
  awayActed_ = false;
  if (EventLog* events = scene().services().events; events && events->enabled())
    events->Emit(EventLog::Line("away").Bool("on", away));
  if (away) return;
  if (mutedForAway_) {
    mutedForAway_ = false;
    const Globals& g = Globals::Of(scene());
    if (Audio* audio = scene().services().audio)
      audio->SetMasterVolume(SoundSetting::MasterVolume(g.settingsSound, g.gameState == State::pause));
  }
}

void Menu::ActOnAway() {
  awayActed_ = true;
  Audio* audio = scene().services().audio;
  const float before = audio ? audio->MasterVolume() : 0;
  const bool tooltipUp = img_tooltipsContainer && img_tooltipsContainer->gameObject().activeSelf();
  if (!tooltipUp && scr_Game && scr_Game->activeSelf()) {
    // Exactly the pause control: the player comes back to the pause screen, never to a running game.
    HideScreen(scr_Game.get());
    ShowScreen(scr_Pause.get());
    PauseGame(true);
  } else {
    mutedForAway_ = true;
  }
  if (audio && before > 0) StartSequence(FadeOutListener(before));
}

Sequence Menu::FadeOutListener(float from) {
  Audio* audio = scene().services().audio;
  const double start = time().realtimeSinceStartup;
  // Coming back ends the fade: what the volume should be then is set by the return, or by the resume.
  while (away_) {
    const float p = awayFadeSeconds > 0 ? static_cast<float>((time().realtimeSinceStartup - start) / awayFadeSeconds) : 1;
    audio->SetMasterVolume(Sys::Lerp(from, 0, p));
    if (p >= 1) co_return;
    co_await WaitFrame();
  }
}

void Menu::EmitScreen(const Object& screen, bool shown) const {
  EventLog* events = scene().services().events;
  if (events && events->enabled()) events->Emit(EventLog::Line("screen").Str("name", screen.name).Bool("shown", shown));
}

}  // namespace sledrun
