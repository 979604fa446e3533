// Menu: the screens of the interface and the widgets other parts update. It fades and zooms screens in
// and out on real time (so they move while the game is paused), answers the back key, pauses and
// resumes, keeps the sound setting, opens links and quits.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/state.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"
#include "platform/engine/sequence.h"

namespace sledrun {

class Image;
class RectTransform;
class Text;

class Menu : public Component {
 public:
  // Screens: full-screen panels, each with a canvas group and a rectangle.
  Ref<Object> scr_Main;
  Ref<Object> scr_Game;
  Ref<Object> scr_Pause;
  Ref<Object> scr_GameOver;
  Ref<Object> scr_ExitConfirm;
  Ref<Object> scr_Finish;
  Ref<Object> scr_CoinsLabel;
  Ref<Object> scr_RewardedCoins;

  Ref<Object> go_Title;
  Ref<Object> btn_TapToStart;
  Ref<Object> btn_SoundOn;
  Ref<Object> btn_SoundOff;
  Ref<Object> btn_RewardedSecondChance;
  Ref<Object> btn_RewardedCoins;
  Ref<Text> txt_GameCoinsVal;
  Ref<Text> txt_MenuCoinsVal;
  Ref<Text> txt_FinishCoinsVal;
  Ref<Text> txt_TapToStartOver;
  Ref<Text> txt_TapToContinue;
  Ref<Image> img_FadePlane;
  Ref<Image> img_LoadIndicator_Finish;
  Ref<Image> img_LoadIndicator_SecondChance;
  Ref<Image> img_PlayerLockIcon;  // the padlock over a locked rider on the main screen
  Ref<Image> img_tooltipsContainer;  // the backdrop behind an open tooltip
  // The three tutorial tooltips, each with its close control.
  Ref<Object> tooltipJump;
  Ref<Object> tooltipBackflip;
  Ref<Object> tooltipPlane;
  // True while a screen animation runs; the back key waits for it.
  bool escLocked = false;
  // The state a pause came from, which resuming returns to.
  State stateBeforePause = State::game;

  // Show: after 0.1 s, fading in. Hide: at once, fading out. The Zoom forms also scale the panel.
  void ShowScreen(Object* screen);
  void HideScreen(Object* screen);
  void ShowScreenZoom(Object* screen);
  void HideScreenZoom(Object* screen);
  // The sequences themselves; type 0 fades only, 1 fades and zooms. Start them on this component.
  Sequence ShowScreenCoroutine(Ref<Object> screen, float delay, int type);
  Sequence HideScreenCoroutine(Ref<Object> screen, float delay, int type);
  // Switches a screen on or off without an animation, as the run flow does behind a full fade.
  void SetScreenActive(Object* screen, bool active);

  // The back key's action: exit confirmation from the main screen, pause and resume in a run, and
  // back from the exit confirmation.
  void BackMenu();
  // true pauses (time stands still, the listener is muted), false resumes into the state paused from.
  void PauseGame(bool state);
  // 1 sound on, 0 off: saved, and applied to the listener at once.
  void SetSettingsVolume(int vol);
  // The tooltips' close control, and the lesson's jump: the game resumes, unless a tooltip is still
  // to come on this level or is fading in.
  void CloseTooltips();
  // The run's end of a tooltip's fade-in: the tooltip goes up.
  void ShowTooltip(Object& tooltip);
  // Takes the tooltips and their backdrop down; false when none of them was up.
  bool HideTooltips();
  void OpenURL(const std::string& url);
  void QuitGame();

  void Update() override;

 private:
  void EmitScreen(const Object& screen, bool shown) const;
  void EmitTooltip(const Object& tooltip, bool shown) const;
};

}  // namespace sledrun
