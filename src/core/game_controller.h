// GameController: the one controller of the game. It builds levels and their palette (level/ and
// theme/) and runs the run from start to finish (core/); one header, definitions split by subsystem.
#pragma once

#include "core/data.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/physics2d.h"
#include "platform/engine/ref.h"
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

  // Before the first frame: builds the level of the saved level number and puts rider 0 on its
  // launch pad.
  void Start() override;

  // Copies rider charID onto pos with its physics off, registers it and hands it to the camera.
  Player* CreatePlayer(int charID, Vec2 pos);
  // The start control: the run begins, the launch pad's arm and the rider are let go.
  void StartGame();
  // The crash ends the run; called by the rider while the game state is game.
  void GameOver();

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
};

}  // namespace sledrun
