// HouseAdScreen: the house advertisement as it plays, on the scene author's full-screen panel. A
// countdown on real time; when it runs out the reward is earned and the close control appears; closing
// ends it. While it plays the game may stand still underneath (time scale 0, sound faded out) and
// then goes on exactly where it was.
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"

namespace sledrun {

class Image;
class Text;

class HouseAdScreen : public Component {
 public:
  static constexpr float kSeconds = 5;

  // Authored: one offer per rider number, the tip shown once every rider is owned, the countdown's
  // number and ring (its material's "_Fade" is the part gone), the badge of the earned reward and
  // the close control.
  std::vector<Ref<Object>> go_Offers;
  // Paints offer n's pictures the first time it plays, so that no start-up pays for them.
  std::vector<std::function<void()>> paintOffer;
  Ref<Object> go_Tip;
  Ref<Object> go_Countdown;
  Ref<Text> txt_Countdown;
  Ref<Image> img_CountdownRing;
  Ref<Object> go_RewardEarned;
  Ref<Object> btn_AdClose;

  // Shows the panel with offer (a rider number; -1 for the tip). earned runs when the countdown is
  // over, closed when the player has closed it.
  void Play(int offer, bool pauseGame, std::function<void()> earned, std::function<void()> closed);
  // The close control's action; nothing before the reward is earned.
  void Close();
  bool Playing() const { return playing_; }

  void Update() override;

 private:
  void ShowCountdown(float left);
  void Emit(bool shown) const;

  bool playing_ = false;
  bool complete_ = false;
  bool paused_ = false;
  double start_ = 0;
  float timeScaleBefore_ = 1;
  float volumeBefore_ = 1;
  std::function<void()> earned_;
  std::function<void()> closed_;
};

}  // namespace sledrun
