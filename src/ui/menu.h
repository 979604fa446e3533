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

class CountIndicator;
class Image;
class LevelProgressBar;
class RectTransform;
class Text;
class UI_LabelInfo;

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
  // The rider selection: the browse controls sit in this container, which the camera's menu sway
  // moves against the view so that they keep their place beside the rider.
  Ref<RectTransform> playerButtons_Container;
  Ref<CountIndicator> charsCountIndicator;
  Ref<Object> btn_BuyForCoins;  // in place of the start control while a locked rider is selected
  Ref<UI_LabelInfo> label_NotEnoughCoins;
  Ref<Text> txt_CharacterName;  // a rider's name label, where a scene has one; nothing writes it
  Ref<LevelProgressBar> levelProgressBar;
  SequenceHandle cor_HideLockIcon;
  // True while a screen animation runs; the back key waits for it.
  bool escLocked = false;
  // How long the sound takes to fade out when the player goes away from the window.
  float awayFadeSeconds = 0.3f;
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
  // The rider selection. Browsing wraps around both ways; the selection lasts until the game ends.
  void SetNextCharacter();
  void SetPrevCharacter();
  // Puts rider Globals::charID on the launch pad in place of the one there (the argument is unused).
  void ChangeCharacter(int id);
  // Shows the selected rider as unlocked only when its saved lock is present, 0 and sealed.
  void InitCharacterInfo();
  // The look alone, nothing saved.
  void LockCurrentPlayer();
  void UnlockCurrentPlayerImmediate();
  // The buy control: 2000 coins for the selected rider, or the not-enough-coins message.
  void BuyCurrentPlayerForCoins();
  // Unlocks the selected rider with the padlock's burst; the caller saves.
  void BuyCurrentPlayer();
  // Saves rider id as unlocked, with its seal; the screen is left as it is.
  void UnlockPlayer(int id);
  Sequence HideLockIconCoroutine();
  // A rider's price in coins.
  static constexpr int kRiderPrice = 2000;

  void OpenURL(const std::string& url);
  void QuitGame();

  void Update() override;

 private:
  // Losing the window pauses a run as the pause control does, and only mutes anywhere else; coming back
  // leaves the pause screen up and brings back the menu's sound.
  void OnAway(bool away);
  void ActOnAway();
  Sequence FadeOutListener(float from);
  // The focus of keys and gamepads works the screens everywhere but in a ride, where they are the tap.
  void UpdateFocus();

  bool away_ = false;
  bool awayActed_ = false;
  bool mutedForAway_ = false;
  void EmitScreen(const Object& screen, bool shown) const;
  void EmitTooltip(const Object& tooltip, bool shown) const;
  void EmitCharacter(bool locked) const;
  void ShowCoins(int coins);
};

}  // namespace sledrun
