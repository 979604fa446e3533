// GameController: the run from start to finish: the start, the crash and game over, the second chance,
// the finish and the next level, the restart. It hears the subsystems through RunListener; building a
// level and loading a palette are the level builder's and the palette loader's, called from here.
#pragma once

#include "core/data.h"
#include "core/layers.h"
#include "core/run_listener.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/physics2d.h"
#include "platform/engine/ref.h"
#include "platform/engine/sequence.h"
#include "platform/physics.h"
#include "util/vec.h"

namespace sledrun {

class ColorCustomization;
class FinishTrigger;
class LaunchPad;
class Level;
class LevelBuilder;
class Player;

class GameController : public Component, public RunListener {
 public:
  Ref<LevelBuilder> levelBuilder;  // set by the scene author
  Ref<ColorCustomization> cc;      // set by the scene author
  LayerMask hitMaskGround = Layers::kGroundMask;  // the road's layers, for ground probes
  LayerMask hitMaskStone = Layers::kStoneMask;    // the road and obstacles, for obstacle and coin probes
  bool isSecondChance = false;
  Vec3 crashPos;             // the rider's position at the crash
  SequenceHandle cor_SecondChance;          // the offer after a crash
  SequenceHandle cor_SecondChanceContinue;  // the countdown and push of a taken second chance
  SequenceHandle cor_GameOver;              // fade, rebuild, back to the main screen
  SequenceHandle cor_Finish;
  SequenceHandle cor_NextLevel;
  SequenceHandle cor_HideTitle;
  SequenceHandle cor_Tooltip;
  Ref<Object> go_LevelName;  // the level title of the current run

  // Before the first frame: builds the level of the saved level number and puts rider 0 on its
  // launch pad.
  void Start() override;

  // Copies rider charID onto pos with its physics off, registers it and hands it to the camera.
  Player* CreatePlayer(int charID, Vec2 pos);
  // The start control: the run begins, the launch pad's arm and the rider are let go, the title fades
  // and the level's name shows.
  void StartGame();
  // The crash ends the run and starts the second-chance offer; the rider's crash in state game.
  void GameOver();
  // The pause screen's restart: the run ends at once and the level is built again.
  void Restart();
  // Covers the screen in the road's colour, rebuilds the same level, and flies the camera back to the
  // main screen as the cover clears (2.5 s in all).
  Sequence GameOverCoroutine(float waitTime);
  Sequence HideTitleCoroutine(float duration);
  // The fade plane in the road's colour: to opaque, and back to clear.
  Sequence ScreenFadeIn(float duration);
  Sequence ScreenFadeOut(float duration);

  // The offer after a crash: 2 s of following the ragdoll, then 5 s of the game-over screen.
  Sequence SecondChanceCoroutine();
  // The start-over control of the game-over screen.
  void SkipSecondChance();
  // Takes the second chance: a fresh rider past the crash point, a countdown and a push.
  void SecondChanceContinue();
  Sequence SecondChanceContinueCoroutine();
  // Where a second chance puts the rider: clear of obstacles at or past the crash, on the surface
  // below, with its normal as the rider's up.
  void SecondChanceRestartPoint(Vec2& point, Vec2& up) const;

  // The finish line was crossed: the level counts as finished at once.
  void Finish();
  Sequence FinishCoroutine();
  // The finish screen's continue control, and the end of its ring.
  void NextLevel();
  Sequence NextLevelCoroutine();
  // The extra-coins reward, earned on the finish screen.
  void AddRewardedCoins();
  // Whether finishing into level number n (the new count of finished levels) logs its end-level event.
  static bool LevelLogsEndEvent(int n);

  // Builds the level for Globals::currentLevelNum with its palette, and makes it the current level;
  // a new build offers the second chance and the extra coins again. The same number always gives
  // the same level.
  Level* BuildLevel();
  // The straight-down ray from high above x that every placement stands things on.
  RaycastHit GroundProbe(float x, LayerMask mask) const;
  // Pushes one palette into the shared materials of Data::colorizedMaterials.
  void LoadColorPalette(const Data::Palette& palette);

  // The tutorial tooltip's slow stop over 0.6 real seconds, then the tooltip over the paused game.
  Sequence ShowTooltip_Coroutine(Ref<Object> currentTooltip);

  // What the subsystems tell the run.
  void OnRiderThrown(Rigidbody* trunk) override;
  void OnRiderCrashed() override { GameOver(); }
  void OnFinishCrossed() override { Finish(); }
  void OnSecondChanceEarned() override { SecondChanceContinue(); }
  void OnRewardedCoinsEarned() override { AddRewardedCoins(); }
  void OnCoinTaken(int id) override;
  void OnTooltipDue(TooltipType type) override;
  void OnLessonJump() override;
  bool RiderIsPlane() const override;
  bool TooltipComing() const override;
  void ReleaseRun() override;
  void ReplaceRiderOnLaunchPad(int charID) override;
  void ShowRiderLocked(bool locked) override;

 private:
  // Starts one of the run's sequences on this controller and names it on the event stream.
  SequenceHandle StartNamed(const char* name, Sequence sequence);
  // Takes down a tooltip or its fade when the run ends under it.
  void AbandonTooltip();
  // "CoinsArray": which of the level's coins are still there.
  void SaveCoinsArray();
  // The rider with its ragdoll, and the level: out of the physics world at once, freed at frame end.
  void DestroyRider();
  void DestroyLevel();
  // The start-over prompt's height: lower while the second chance is offered above it.
  void MoveStartOverText(float y);
  // One countdown number of the second chance, under the game screen.
  Object* ShowSecondChanceNumber(const char* text);
};

}  // namespace sledrun
