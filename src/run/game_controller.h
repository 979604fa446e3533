// GameController: the one controller of the game. It builds levels and their palette (level/ and
// theme/) and runs the run from start to finish (core/); one header, definitions split by subsystem.
#pragma once

#include "core/data.h"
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
class Player;
class TooltipTrigger;
class WaveGenerator;

class GameController : public Component {
 public:
  Ref<WaveGenerator> waveGenerator;
  LayerMask hitMaskGround = 0;  // the road's layers, for ground probes
  LayerMask hitMaskStone = 0;   // the road and obstacle layers, for the probes of obstacles and coins
  Ref<Level> currentLevel;
  Ref<TooltipTrigger> tooltipTrigger;  // the trigger of the first two levels, until its tooltip shows
  bool isSecondChance = false;
  const Data::Palette* currentPalette = nullptr;  // one palette inside Data::paletteSet
  float raycastFix = 0;  // x offset of ground probes, so a probe never lands exactly on a vertex
  Ref<ColorCustomization> cc;
  float startLevelTime = 0;  // game time at which the run started
  Vec3 crashPos;             // the rider's position at the crash
  SequenceHandle cor_SecondChance;          // the offer after a crash
  SequenceHandle cor_SecondChanceContinue;  // the countdown and push of a taken second chance
  SequenceHandle cor_GameOver;              // fade, rebuild, back to the main screen
  SequenceHandle cor_Finish;
  SequenceHandle cor_NextLevel;
  SequenceHandle cor_Restart;  // unused: Restart keeps its sequence in cor_GameOver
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
  // The crash ends the run and starts the second-chance offer; called by the rider in state game.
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

  // Builds the level for Globals::currentLevelNum and makes it currentLevel (already while building,
  // as the waves read its finish line). The same number always gives the same level.
  Level* BuildLevel();
  Object* CreateCliff(bool isLeft, Vec2 pos);
  LaunchPad* CreateLaunchPad();
  FinishTrigger* CreateFinishTrigger(float posX);
  Object* CreateWallCliff(float posX);
  // A development aid nothing calls: a plain cube at pos.
  void CreateTestCube(Vec3 pos);

  // The straight-down ray from high above x that every placement stands things on.
  RaycastHit GroundProbe(float x, LayerMask mask) const;

  // Pushes one palette into the shared materials of Data::colorizedMaterials.
  void LoadColorPalette(const Data::Palette& palette);
  // The birds' colour for a sky: the opposite hue of its middle, brighter when the sky is dark.
  static Rgba BirdColor(Rgba gradientTop, Rgba gradientBottom);

 private:
  // Starts one of the run's sequences on this controller and names it on the event stream.
  SequenceHandle StartNamed(const char* name, Sequence sequence);
  // "CoinsArray": which of the level's coins are still there.
  void SaveCoinsArray();
  // The rider with its ragdoll, and the level: out of the physics world at once, freed at frame end.
  void DestroyRider();
  void DestroyLevel();
  // One countdown number of the second chance, under the game screen.
  Object* ShowSecondChanceNumber(const char* text);
};

}  // namespace sledrun
