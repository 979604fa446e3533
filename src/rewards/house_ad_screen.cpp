// The house advertisement's countdown, pause and close.
#include "rewards/house_ad_screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio.h"
#include "platform/engine/event_log.h"
#include "platform/engine/image.h"
#include "platform/engine/material.h"
#include "platform/engine/scene.h"
#include "platform/engine/text.h"
#include "platform/input.h"

namespace sledrun {
namespace {

// The sound goes down this fast as the panel comes up, so the game is not cut off mid-note.
constexpr float kSoundFadeSeconds = 0.3f;

}  // namespace

// A call while the panel is already playing is ignored, and its two callbacks are dropped unrun.
// Otherwise it resets the panel to its countdown state and leaves the rest to Update, which earns
// the reward, and Close, which ends the show.
void HouseAdScreen::Play(int offer, bool pauseGame, std::function<void()> earned, std::function<void()> closed) {
  if (playing_) return;
  playing_ = true;
  complete_ = false;
  earned_ = std::move(earned);
  closed_ = std::move(closed);
  start_ = time().realtimeSinceStartup;
  if (offer >= 0 && offer < static_cast<int>(paintOffer.size())) {
    // The painter is moved out and its slot emptied, so each offer is painted once; later plays
    // find nothing to call.
    if (auto paint = std::move(paintOffer[static_cast<size_t>(offer)])) paint();
    paintOffer[static_cast<size_t>(offer)] = nullptr;
  }
  for (size_t i = 0; i < go_Offers.size(); ++i) go_Offers[i]->SetActive(static_cast<int>(i) == offer);
  go_Tip->SetActive(offer < 0 || offer >= static_cast<int>(go_Offers.size()));
  go_Countdown->SetActive(true);
  go_RewardEarned->SetActive(false);
  btn_AdClose->SetActive(false);
  ShowCountdown(kSeconds);
  paused_ = pauseGame;
  if (paused_) {
    // The time scale and volume are remembered here for Close to put back, so they must be read
    // before anything changes them.
    timeScaleBefore_ = scene().time().timeScale;
    scene().time().timeScale = 0;
    if (Audio* audio = scene().services().audio) volumeBefore_ = audio->MasterVolume();
  }
  gameObject().SetActive(true);
  Emit(true);
}

// Ignored until the countdown has run out. The time scale and volume are restored before the
// closed callback runs. That callback is moved out of its field first, so a Play started from
// inside it can store a new one.
void HouseAdScreen::Close() {
  if (!playing_ || !complete_) return;
  playing_ = false;
  gameObject().SetActive(false);
  if (paused_) {
    scene().time().timeScale = timeScaleBefore_;
    if (Audio* audio = scene().services().audio) audio->SetMasterVolume(volumeBefore_);
  }
  Emit(false);
  // Last: the provider may hand the game its notification at once.
  if (auto closed = std::move(closed_)) closed();
}

void HouseAdScreen::Update() {
  if (!playing_) return;
  // Real time, because a paused game has a time scale of 0 and the countdown must still run.
  const float elapsed = static_cast<float>(time().realtimeSinceStartup - start_);
  if (paused_) {
    // Scales the remembered volume, not the current one: 0.15 s in gives half of it, and from 0.3
    // s on it stays 0 until Close.
    if (Audio* audio = scene().services().audio)
      audio->SetMasterVolume(volumeBefore_ * std::clamp(1 - elapsed / kSoundFadeSeconds, 0.0f, 1.0f));
  }
  if (complete_) {
    const Input* input = scene().services().input;
    if (input && input->BackPressed()) Close();
    return;
  }
  ShowCountdown(kSeconds - elapsed);
  if (elapsed < kSeconds) return;
  complete_ = true;
  go_Countdown->SetActive(false);
  go_RewardEarned->SetActive(true);
  btn_AdClose->SetActive(true);
  // Moved out so that it runs once, and called last, when complete_ already lets Close through.
  if (auto earned = std::move(earned_)) earned();
}

void HouseAdScreen::ShowCountdown(float left) {
  left = std::max(left, 0.0f);
  // Rounded up, so 4.2 s left reads "5" with the ring at 1 - 4.2 / 5 = 0.16, and "0" appears only
  // when no time is left.
  txt_Countdown->text = std::to_string(static_cast<int>(std::ceil(left)));
  if (img_CountdownRing->material) img_CountdownRing->material->SetFloat("_Fade", 1 - left / kSeconds);
}

void HouseAdScreen::Emit(bool shown) const {
  if (EventLog* events = scene().services().events; events && events->enabled())
    events->Emit(EventLog::Line("screen").Str("name", gameObject().name).Bool("shown", shown));
}

}  // namespace sledrun
