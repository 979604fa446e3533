// The run-flow half of GameController: putting a rider on the launch pad, starting the run, the crash
// and the restart that end it, the fade-and-rebuild back to the main screen, and the plain fades.
#include <cassert>
#include <string>
#include <vector>

#include "audio/phys_sound.h"
#include "camera/camera_controller.h"
#include "camera/camera_follow.h"
#include "core/data.h"
#include "run/game_controller.h"
#include "core/globals.h"
#include "core/pref_keys.h"
#include "core/sound_setting.h"
#include "core/state.h"
#include "core/sys_prefs.h"
#include "level/background.h"
#include "level/level.h"
#include "level/parallaxer.h"
#include "platform/audio.h"
#include "platform/engine/camera.h"
#include "platform/engine/event_log.h"
#include "platform/engine/image.h"
#include "platform/engine/material.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/scene.h"
#include "platform/engine/text.h"
#include "platform/log.h"
#include "level/launch_pad.h"
#include "player/player.h"
#include "player/ragdoll.h"
#include "ui/lang.h"
#include "ui/menu.h"
#include "util/sys.h"

namespace sledrun {
namespace {

// Length in seconds of the cover, rebuild and fly-back; the rebuild falls at half of it, 1.25 s
// after the start.
constexpr float kGameOverTime = 2.5f;
constexpr float kTitleFadeTime = 0.5f;
constexpr float kSecondChanceFromX = 200;  // a crash on the first stretch of road offers no second chance

float Now(const Component& c) { return static_cast<float>(c.time().time); }

Rgba WithAlpha(Rgba c, float a) {
  c.a = a;
  return c;
}

}  // namespace

// charID must be an index into pfb_Characters. The new rider replaces the one registered in
// g.player, and DestroyRider finds its rider only there, so an old one has to be removed before
// this is called.
Player* GameController::CreatePlayer(int charID, Vec2 pos) {
  Globals& g = Globals::Of(scene());
  const Data& data = *g.data;
  assert(charID >= 0 && static_cast<size_t>(charID) < data.pfb_Characters.size() && "no such rider template");
  Object* copy = scene().Instantiate(data.pfb_Characters[static_cast<size_t>(charID)], Vec3{}, 0.0f);
  Player* player = copy->GetComponent<Player>();
  assert(player && "a rider template carries a Player");
  g.player = player;
  // The copy is instantiated at the origin; the wanted place is handed over in startPos, which is
  // set before Reset runs.
  player->startPos = {pos.x, pos.y, 1};
  player->lockIcon = g.menu->img_PlayerLockIcon;
  // Keeps the rider still on the pad until ReleaseRun turns its physics on.
  player->rb->SetSimulated(false);
  player->Reset();
  CameraController& cam = *g.cameraController;
  // The new body becomes the target before the camera is reset, as the old one may belong to a
  // destroyed rider.
  cam.target = player->rb;
  cam.Reset();
  cam.ResetMenuPos();
  return player;
}

void GameController::ReleaseRun() {
  Globals& g = Globals::Of(scene());
  // Only live on the main screen (or a countdown over it), over a built level with its rider on the pad.
  Rigidbody& arm = *g.currentLevel->launchPad->rb_Arm;
  arm.freezeRotation = false;
  // A sleeping body would not respond to its rotation being freed until something disturbed it.
  arm.WakeUp();
  g.player->rb->SetSimulated(true);
}

// The old rider goes first, while g.player still points at it. g.charID is not written here, yet
// the rebuilds after a crash or a finish create the rider it names.
void GameController::ReplaceRiderOnLaunchPad(int charID) {
  Globals& g = Globals::Of(scene());
  DestroyRider();
  const Vec3 at = g.currentLevel->launchPad->gameObject().position();
  CreatePlayer(charID, {at.x, at.y});
}

void GameController::ShowRiderLocked(bool locked) { Globals::Of(scene()).player->SetLockedLook(locked); }

// Needs a built level with its rider on the pad, since ReleaseRun uses both. The start time is
// taken at the release, and the level's title is made anew for each run.
void GameController::StartGame() {
  Globals& g = Globals::Of(scene());
  g.SetGameState(State::game);
  ReleaseRun();
  g.startLevelTime = Now(*this);

  // A title from an earlier run is removed first, so two never overlap.
  if (Object* old = go_LevelName.get()) scene().Destroy(old);
  go_LevelName = nullptr;
  const Data& data = *g.data;
  Object* o = scene().Instantiate(data.pfb_LevelNameLabel, Vec3{}, 0.0f);
  o->SetParent(g.menu->scr_Game.get(), true);
  RectTransform* rt = o->GetComponent<RectTransform>();
  SLEDRUN_CHECK(rt, "the level's title template carries a RectTransform");
  // Position and scale are set after the parenting because both are relative to the parent.
  rt->SetAnchoredPosition(data.screenPositions.levelName);
  o->SetLocalScale({1, 1, 1});
  go_LevelName = o;
  Lang* lang = o->AddComponent<Lang>();
  // Levels count from 0 but are shown from 1: currentLevelNum 0 is labelled with 1.
  const std::string n = std::to_string(g.currentLevelNum + 1);
  lang->eng = data.wordings.levelName.eng + n;
  lang->rus = data.wordings.levelName.rus + n;
  // Both wordings must be in place before Init, and mainString is read after it.
  lang->Init();
  const std::string label = lang->mainString;
  if (EventLog* events = scene().services().events; events && events->enabled())
    events->Emit(EventLog::Line("start").Int("level", g.currentLevelNum).Str("label", label));
  cor_HideTitle = StartNamed("HideTitleCoroutine", HideTitleCoroutine(kTitleFadeTime));
}

Sequence GameController::HideTitleCoroutine(float duration) {
  Globals& g = Globals::Of(scene());
  const float start = Now(*this);
  Material& title = *g.data->colorizedMaterials.mat_Title;
  // Fades from the present value, not from an assumed 1, so the title does not jump. From 1 over
  // 0.5 s, it stands at 0.5 after 0.25 s.
  const float f0 = title.GetFloat("_Fade");
  for (;;) {
    const float p = (Now(*this) - start) / duration;
    title.SetFloat("_Fade", Sys::Lerp(f0, 0, p));
    if (p >= 1) {
      g.menu->go_Title->SetActive(false);
      co_return;
    }
    co_await WaitFrame();
  }
}

// Ends the run but leaves the level and the crashed rider standing, since a second chance goes on
// in the same level. Rebuilding is left to GameOverCoroutine.
void GameController::GameOver() {
  Globals& g = Globals::Of(scene());
  g.SetGameState(State::gameOver);
  AbandonTooltip();
  // Must come before SecondChanceCoroutine is started, or it would be stopped too.
  StopAllSequences();
  // The rider that crashed.
  Player& player = *g.player;
  crashPos = player.gameObject().position();
  LogLine("crash at " + std::to_string(crashPos.x) + ", " + std::to_string(crashPos.y));
  // Stores which coins are left while the level they belong to still exists.
  SaveCoinsArray();

  // The crashed sled knocks hollow from now on.
  PhysSound& sound = *player.physSound;
  if (!sound.clips_Impact.empty()) sound.clips_Impact.front() = g.data->snd_ImpactSlighHollow;

  cor_SecondChance = StartNamed("SecondChanceCoroutine", SecondChanceCoroutine());
  Menu& menu = *g.menu;
  menu.StartSequence(menu.HideScreenCoroutine(menu.scr_Game, 0, 0));
  // A crash at x = 150 gets no offer, one at 250 does, unless isSecondChance is set; BuildLevel
  // clears that flag. The prompt moves down to make room for the button.
  if (crashPos.x > kSecondChanceFromX && !isSecondChance) {
    menu.btn_RewardedSecondChance->SetActive(true);
    MoveStartOverText(g.data->screenPositions.tapToStartOverLowY);
  }
}

// Skips the second-chance offer and goes straight to the rebuild with no wait. The coins are saved
// first because GameOverCoroutine destroys the level that holds them.
void GameController::Restart() {
  Globals& g = Globals::Of(scene());
  g.SetGameState(State::gameOver);
  AbandonTooltip();
  StopAllSequences();
  SaveCoinsArray();
  // The pause screen muted the listener.
  if (Audio* audio = scene().services().audio) audio->SetMasterVolume(SoundSetting::MasterVolume(g.settingsSound));
  LogLine("Restart");
  cor_GameOver = StartNamed("GameOverCoroutine", GameOverCoroutine(0));
}

// One clock, p from 0 to 1, drives two halves. In the first the camera follows the old rider while
// the cover closes; at 0.5 the level is rebuilt; in the second the camera flies to the menu view
// as the cover clears.
Sequence GameController::GameOverCoroutine(float waitTime) {
  Globals& g = Globals::Of(scene());
  Menu& menu = *g.menu;
  CameraController& cc = *g.cameraController;
  Object& camObject = cc.gameObject();
  Camera* camera = camObject.GetComponent<Camera>();
  Image& plane = *menu.img_FadePlane;
  // The rebuild draws a new palette; the cover keeps the colour of the road it covered.
  const Rgba cover = WithAlpha(g.currentPalette->road, 0);
  plane.gameObject().SetActive(true);
  plane.color = cover;
  // A wait pushes the start ahead, so p stays negative and the camera simply keeps following until
  // it has passed.
  const float start = Now(*this) + waitTime;
  // A copy of the reference, checked on every frame before use: if the body is gone, the camera
  // just stays where it is.
  const Ref<Rigidbody> target = cc.target;
  // A restart comes from the paused game, and with the time scale at 0 this sequence's clock would
  // stand still.
  scene().time().timeScale = 1;
  bool rebuilt = false;
  // Kept outside the loop because both are fixed once at the rebuild and read by every later frame
  // of the flight.
  Vec3 P = camObject.position();
  Vec3 M = cc.menuPos;

  for (;;) {
    if (!rebuilt) {
      P = camObject.position();
      if (const Rigidbody* t = target.get())
        P = CameraFollow::Step(P, t->position(), t->velocity(), time().deltaTime, CameraFollow::Mode::runOver);
      camObject.SetPosition(P);
    }
    const float p = (Now(*this) - start) / kGameOverTime;
    float alpha;
    if (p < 0.5f) {
      // The factor reaches 0 at p = 0.1 and 1 at about 0.43, so the screen is fully covered for a
      // moment before the rebuild at 0.5.
      alpha = Sys::Lerp(0, 1, 3 * p - 0.3f);
    } else {
      // Tied to a flag and not to an exact p: if a long frame jumps from 0.45 to past 1, the
      // rebuild still happens, followed by the finishing steps below.
      if (!rebuilt) {
        rebuilt = true;
        // Old level and rider leave the world before BuildLevel probes the ground for the new one.
        g.currentLevel->background->Clear();
        g.currentLevel->Clear();
        DestroyRider();
        DestroyLevel();
        const Vec3 at = BuildLevel()->launchPad->gameObject().position();
        CreatePlayer(g.charID, {at.x, at.y});
        menu.InitCharacterInfo();
        menu.go_Title->SetActive(true);
        g.data->colorizedMaterials.mat_Title->SetFloat("_Fade", 1);
        menu.ShowScreen(menu.scr_CoinsLabel.get());
        // Behind the cover the camera jumps out from the menu view, on the side it was on, and flies back.
        M = cc.menuPos;
        P = CameraFollow::FlyBackStart(P, M);
        camObject.SetPosition(P);
        g.SetGameState(State::menu);
        // Behind a full cover, a slow write of the store cannot be seen.
        if (Preferences* prefs = scene().services().prefs) prefs->Checkpoint();
      }
      camObject.SetPosition(CameraFollow::FlyBack(P, M, p));
      if (camera) camera->orthographicSize = CameraFollow::FlyBackZoom(cc.menuZoom, p);
      // The factor is 0 at p of about 0.57 and 1 at 0.9, so the cover stays full a little past the
      // rebuild and is gone before the camera arrives.
      alpha = Sys::Lerp(1, 0, 3 * (p - 0.5f) - 0.2f);
    }
    plane.color = WithAlpha(cover, alpha);

    if (p >= 1) {
      // The last frame settles everything for the main screen: the road's material, the camera,
      // the parallax layers, and the fade plane switched off.
      g.currentLevel->SetRoadMaterial(g.data->phMat_NullFriction);
      cc.Reset();
      Parallaxer::Reset(scene());
      menu.ShowScreen(menu.scr_Main.get());
      plane.gameObject().SetActive(false);
      co_return;
    }
    co_await WaitFrame();
  }
}

// Leaves the plane active and opaque at the end, so the screen stays covered until ScreenFadeOut
// clears it and switches it off.
Sequence GameController::ScreenFadeIn(float duration) {
  Globals& g = Globals::Of(scene());
  Image& plane = *g.menu->img_FadePlane;
  const Rgba cover = WithAlpha(g.currentPalette->road, 0);
  const float start = Now(*this);
  plane.gameObject().SetActive(true);
  for (;;) {
    const float p = (Now(*this) - start) / duration;
    plane.color = WithAlpha(cover, Sys::Lerp(0, 1, p));
    if (p >= 1) co_return;
    co_await WaitFrame();
  }
}

Sequence GameController::ScreenFadeOut(float duration) {
  Globals& g = Globals::Of(scene());
  Image& plane = *g.menu->img_FadePlane;
  // Takes the road colour of the palette current now. After a rebuild that is the new level's,
  // while ScreenFadeIn used the old one's.
  const Rgba cover = WithAlpha(g.currentPalette->road, 1);
  const float start = Now(*this);
  plane.gameObject().SetActive(true);
  for (;;) {
    const float p = (Now(*this) - start) / duration;
    plane.color = WithAlpha(cover, Sys::Lerp(1, 0, p));
    if (p >= 1) {
      plane.gameObject().SetActive(false);
      co_return;
    }
    co_await WaitFrame();
  }
}

SequenceHandle GameController::StartNamed(const char* name, Sequence sequence) {
  if (EventLog* events = scene().services().events; events && events->enabled())
    events->Emit(EventLog::Line("sequence").Str("name", name));
  return StartSequence(std::move(sequence));
}

// Entries follow the coin ids: of three coins with id 1 taken, it stores true, false, true.
// Without a level or preferences nothing is written and the stored list stays as it was.
void GameController::SaveCoinsArray() {
  Globals& g = Globals::Of(scene());
  Level* level = g.currentLevel.get();
  Preferences* prefs = scene().services().prefs;
  if (!level || !prefs) return;
  std::vector<bool> present;
  present.reserve(level->coinsArray.size());
  for (const Ref<Object>& coin : level->coinsArray) present.push_back(static_cast<bool>(coin));
  Sys::SaveBoolArray(*prefs, PrefKeys::kCoinsArray, present);
}

namespace {

// Taken out of the world now, so that a build in the same frame probes only its own road; the object
// itself goes at the end of the frame.
void Remove(Object* o) {
  if (!o) return;
  o->SetActive(false);
  o->scene().Destroy(o);
}

}  // namespace

// Does nothing when no rider is registered. It does not clear g.player itself; CreatePlayer
// overwrites it.
void GameController::DestroyRider() {
  Player* player = Globals::Of(scene()).player.get();
  if (!player) return;
  // A crash has put the ragdoll at the root; before one it still sits inside the rider.
  if (Ragdoll* doll = player->ragdoll.get()) Remove(&doll->gameObject());
  Remove(&player->gameObject());
}

void GameController::DestroyLevel() {
  Globals& g = Globals::Of(scene());
  if (Level* level = g.currentLevel.get()) Remove(&level->gameObject());
  // The object lasts until the end of the frame, so the reference is cleared by hand; until
  // BuildLevel sets a new one, code that checks currentLevel finds none.
  g.currentLevel = nullptr;
}

}  // namespace sledrun
