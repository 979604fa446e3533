// The run-flow half of GameController, at the finish line: the level counted as finished, the finish
// screen, the next level behind a short fade, the extra-coins reward; and the coin labels as coins are
// taken.
#include <memory>
#include <string>

#include "core/analytics_log.h"
#include "core/sound.h"
#include "camera/camera_controller.h"
#include "core/data.h"
#include "run/game_controller.h"
#include "core/globals.h"
#include "core/integrity.h"
#include "core/pref_keys.h"
#include "core/state.h"
#include "core/sys_prefs.h"
#include "level/background.h"
#include "level/level.h"
#include "platform/engine/canvas_group.h"
#include "platform/engine/circle_collider.h"
#include "platform/engine/event_log.h"
#include "platform/engine/image.h"
#include "platform/engine/material.h"
#include "platform/engine/physics_material.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/scene.h"
#include "platform/engine/text.h"
#include "platform/log.h"
#include "level/launch_pad.h"
#include "player/player.h"
#include "ui/menu.h"
#include "util/sys.h"

namespace sledrun {
namespace {

// Seconds of rolling out before the finish screen shows; the ring then takes kRingTime, so an
// untouched finish moves on after 2 + 4 = 6 s.
constexpr float kLeadIn = 2;
constexpr float kRingTime = 4;
constexpr float kFadeTime = 1;
constexpr float kRollOutFriction = 0.4f;
constexpr int kRewardCoins = 100;
// Which finished levels the analytics hear of: every one up to 300, then every hundredth up to 2000.
constexpr int kEveryEndLoggedTo = 300;
constexpr int kEndLoggedEvery = 100;
constexpr int kLastEndLogged = 2000;

float Now(const Component& c) { return static_cast<float>(c.time().time); }

// The material is assigned before the collider is switched off and on, so it comes back with the
// new one in place. It ends up enabled even if it was disabled before.
void Regrip(Collider& c, const std::shared_ptr<PhysicsMaterial>& material) {
  c.sharedMaterial = material;
  c.SetEnabled(false);
  c.SetEnabled(true);
}

// Writes the current total to all three labels; playerCoins must already hold the new value.
void ShowCoins(Menu& menu) {
  const std::string total = Sys::NormalizeBigNumber(std::to_string(Globals::Of(menu.scene()).playerCoins));
  for (const Ref<Text>& t : {menu.txt_GameCoinsVal, menu.txt_MenuCoinsVal, menu.txt_FinishCoinsVal}) t->text = total;
}

}  // namespace

// Progress is counted at the crossing, not when the next level is built, so leaving the finish
// screen early does not undo it. The old level stays in place until NextLevelCoroutine replaces
// it.
void GameController::Finish() {
  Globals& g = Globals::Of(scene());
  const int finished = g.currentLevelNum;
  // At kMaxLevelNum the number stops rising, so finishing that level leads to the same one again.
  g.currentLevelNum = std::min(finished + 1, Globals::kMaxLevelNum);
  Preferences* prefs = scene().services().prefs;
  if (prefs) {
    // Together: the new level with the old level's coin list would place the new coins by it.
    PrefTransaction finish(*prefs);
    Sys::SaveInt(*prefs, PrefKeys::kCurrentLevel, g.currentLevelNum);
    prefs->DeleteKey(PrefKeys::kCoinsArray);
  }
  LogLine("level " + std::to_string(finished) + " finished");
  if (EventLog* events = scene().services().events; events && events->enabled())
    events->Emit(EventLog::Line("finish").Int("level", finished));

  Menu& menu = *g.menu;
  Text& coins = *menu.txt_FinishCoinsVal;
  // Set before PreferredWidth is read below, which has to measure the new digits.
  coins.text = Sys::NormalizeBigNumber(std::to_string(g.playerCoins));
  // The icon and the total together, centred, whatever the number of digits.
  const float gap = g.data->screenPositions.finishCoinsGap;
  Object* group = coins.gameObject().parent();
  RectTransform* rt = group ? group->GetComponent<RectTransform>() : nullptr;
  SLEDRUN_CHECK(rt, "the finish screen's total sits in a laid-out group with its icon");
  const float W = rt->size().x, w = coins.PreferredWidth();
  // The group's own width cancels out, leaving -(w + gap) / 2. With W = 100, w = 60 and gap = 10
  // that is 50 - 85 = -35, so a longer total moves the group further left.
  rt->SetAnchoredPosition({W / 2 - (W + w + gap) / 2, rt->anchoredPosition().y});

  g.SetGameState(State::finish);
  AbandonTooltip();
  // Old sequences are stopped before FinishCoroutine is started; the other way round, the stop
  // would take the new one down as well.
  StopAllSequences();
  // The rider that crossed the line.
  g.player->rb->SetCenterOfMass({0, 0.2f});
  cor_Finish = StartNamed("FinishCoroutine", FinishCoroutine());
  menu.StartSequence(menu.HideScreenCoroutine(menu.scr_Game, 0, 0));
  // This is the number after the increase, so finishing level 0 logs "event_end_level_1".
  const int n = g.currentLevelNum;
  if (LevelLogsEndEvent(n)) AnalyticsLog::LogEvent(scene(), "event_end_level_" + std::to_string(n));
}

bool GameController::LevelLogsEndEvent(int n) {
  // 300 logs, 301 does not, 400 and 2000 do, and 2100 is past the last one.
  return n <= kEveryEndLoggedTo || (n <= kLastEndLogged && n % kEndLoggedEvery == 0);
}

// Gives the wheels and the road more grip, waits out the lead-in, then fills the ring on the
// finish screen and moves on by itself unless the player continues first.
Sequence GameController::FinishCoroutine() {
  Globals& g = Globals::Of(scene());
  // Lies in the future, so p is negative during the lead-in. Three seconds after the start it is
  // (3 - 2) / 4 = 0.25.
  const float start = Now(*this) + kLeadIn;
  // The rider rolls out on more grip than it raced on.
  auto grip = std::make_shared<PhysicsMaterial>();
  // One material is shared by the rider's circle colliders and the road.
  grip->friction = kRollOutFriction;
  for (Object* child : g.player->collidersGame->children())
    if (auto* circle = child->GetComponent<CircleCollider>()) Regrip(*circle, grip);
  g.currentLevel->SetRoadMaterial(grip);

  Menu& menu = *g.menu;
  bool shown = false;
  for (;;) {
    const float p = (Now(*this) - start) / kRingTime;
    if (p > 0) {
      // The screens are switched once, on the first frame past the lead-in; after that only the
      // ring changes.
      if (!shown) {
        shown = true;
        menu.ShowScreen(menu.scr_Finish.get());
        menu.HideScreen(menu.scr_CoinsLabel.get());
      }
      if (Image* ring = menu.img_LoadIndicator_Finish.get(); ring && ring->material) ring->material->SetFloat("_Fade", p);
    }
    if (p >= 1) {
      // NextLevel stops cor_Finish, which is this very sequence, so nothing but the return may
      // follow.
      NextLevel();
      co_return;
    }
    co_await WaitFrame();
  }
}

// Reached from the continue control or from the end of the ring. Stopping cor_Finish keeps the
// ring from asking for the next level again after the player already has.
void GameController::NextLevel() {
  cor_Finish.Stop();
  Menu& menu = *Globals::Of(scene()).menu;
  menu.StartSequence(menu.HideScreenCoroutine(menu.scr_RewardedCoins, 0, 1));
  cor_NextLevel = StartNamed("NextLevelCoroutine", NextLevelCoroutine());
}

// Swaps the levels behind the fade plane: cover, tear down, build, put the screens back, uncover.
// BuildLevel takes currentLevelNum, which Finish has already raised.
Sequence GameController::NextLevelCoroutine() {
  Globals& g = Globals::Of(scene());
  Menu& menu = *g.menu;
  CanvasGroup* finishGroup = menu.scr_Finish ? menu.scr_Finish->GetComponent<CanvasGroup>() : nullptr;
  // Its continue control must not start a second next-level sequence.
  if (finishGroup) {
    finishGroup->interactable = false;
    finishGroup->blocksRaycasts = false;
  }
  // The fade runs as its own sequence while this one waits for the same time, so the swap below
  // happens once the screen is covered.
  StartNamed("ScreenFadeIn", ScreenFadeIn(kFadeTime));
  co_await WaitSeconds(kFadeTime);

  // Teardown order matters: the background and level are cleared through currentLevel, which
  // DestroyLevel then sets to null. All of it precedes BuildLevel, whose ground probes must not
  // hit the old road.
  g.currentLevel->background->Clear();
  g.currentLevel->Clear();
  DestroyRider();
  DestroyLevel();
  CameraController& cc = *g.cameraController;
  cc.gameObject().SetPosition(cc.menuPos);
  Level* level = BuildLevel();
  const Vec3 at = level->launchPad->gameObject().position();
  CreatePlayer(g.charID, {at.x, at.y});
  menu.InitCharacterInfo();
  menu.go_Title->SetActive(true);
  g.data->colorizedMaterials.mat_Title->SetFloat("_Fade", 1);
  menu.SetScreenActive(menu.scr_Finish.get(), false);
  // Given back only after the finish screen is inactive, ready for the next finish.
  if (finishGroup) {
    finishGroup->interactable = true;
    finishGroup->blocksRaycasts = true;
  }
  menu.SetScreenActive(menu.scr_Main.get(), true);
  menu.SetScreenActive(menu.scr_CoinsLabel.get(), true);
  g.SetGameState(State::menu);
  // Done while the cover is still opaque, so a slow write does not show.
  if (Preferences* prefs = scene().services().prefs) prefs->Checkpoint();

  // The new scene gets a frame under the full cover, so the fade's clock does not start within the
  // frame spent on rebuilding.
  co_await WaitFrame();
  StartNamed("ScreenFadeOut", ScreenFadeOut(kFadeTime));
}

void GameController::AddRewardedCoins() {
  Globals& g = Globals::Of(scene());
  Sound::PlayClip(scene(), g.data->snd_RewardedCoins, 1);
  Menu& menu = *g.menu;
  menu.StartSequence(menu.ShowScreenCoroutine(menu.scr_RewardedCoins, 0.1f, 1));
  // Stays hidden until BuildLevel turns it on again.
  menu.btn_RewardedCoins->SetActive(false);
  // Raised before the save and the labels, which both take the new total.
  g.playerCoins += kRewardCoins;
  if (Preferences* prefs = scene().services().prefs) SaveCoins(*prefs, g.playerCoins);
  ShowCoins(menu);
}

// Emptying the slot is what makes SaveCoinsArray record the coin as gone. The total is not raised
// here: the labels show playerCoins as it stands when this is called.
void GameController::OnCoinTaken(int id) {
  Globals& g = Globals::Of(scene());
  // An id the placement never gave (a coin from another build) has no slot to empty.
  Level* level = g.currentLevel.get();
  if (level && id >= 0 && id < static_cast<int>(level->coinsArray.size())) {
    level->coinsArray[static_cast<size_t>(id)] = {};
  }
  ShowCoins(*g.menu);
}

}  // namespace sledrun
