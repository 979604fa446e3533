// The run's start before the first frame, and the calls that hand building and colouring to the level
// builder and the palette loader.
#include "run/game_controller.h"

#include "audio/forest_sound_controller.h"
#include "camera/camera_controller.h"
#include "core/globals.h"
#include "level/launch_pad.h"
#include "level/level.h"
#include "level/level_builder.h"
#include "platform/engine/material.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/text.h"
#include "theme/color_customization.h"
#include "theme/load_color_palette.h"
#include "ui/count_indicator.h"
#include "ui/level_progress_bar.h"
#include "ui/menu.h"

namespace sledrun {

// The level is built first because the rider stands at its launch pad's position. The menu's rider
// information is filled in last, once the rider exists and charID is 0.
void GameController::Start() {
  Globals& g = Globals::Of(scene());
  levelBuilder->raycastFix = 0.05f;
  Level* level = BuildLevel();
  g.charID = 0;
  if (LaunchPad* pad = level->launchPad.get()) {
    const Vec3 p = pad->gameObject().position();
    CreatePlayer(0, {p.x, p.y});
  }
  Menu& menu = *g.menu;
  menu.InitCharacterInfo();
  menu.charsCountIndicator->Init(static_cast<int>(g.data->pfb_Characters.size()));
  menu.charsCountIndicator->SetNum(g.charID);
  isSecondChance = false;
}

// Resets what the last run left on the screens, builds the level, then passes its measurements and
// palette on to the progress bar, the forest sounds and the shared materials. It does not remove
// an earlier level: the rebuilding sequences call DestroyRider and DestroyLevel first.
Level* GameController::BuildLevel() {
  Globals& g = Globals::Of(scene());
  Menu& menu = *g.menu;
  menu.btn_RewardedSecondChance->SetActive(false);
  MoveStartOverText(g.data->screenPositions.tapToStartOverY);
  isSecondChance = false;
  menu.btn_RewardedCoins->SetActive(true);

  const Data& data = *g.data;
  // HideTitleCoroutine leaves this at 0 when a run starts, so a new level has to bring it back to
  // 1.
  if (data.colorizedMaterials.mat_Title) data.colorizedMaterials.mat_Title->SetFloat("_Fade", 1.0f);
  Level* level = levelBuilder->BuildLevel(g.currentLevelNum);
  LevelProgressBar& bar = *menu.levelProgressBar;
  // The bar runs from the launch pad to the finish line, both of which change with each build.
  bar.startPosX = level->launchPad->gameObject().position().x;
  bar.finishPosX = level->finishPosX;

  // The weather follows the drawn palette, even on the two lesson levels that replaced it.
  if (ForestSoundController* forest = g.forestSoundController.get()) {
    forest->dayTime = level->dayTime;
    forest->isSunny = level->drawnPalette->sunType != SunType::None;
    forest->treeTrunks = level->treeTrunks;
  }
  cc->SetColors();
  LoadColorPalette(*g.currentPalette);
  return level;
}

RaycastHit GameController::GroundProbe(float x, LayerMask mask) const { return levelBuilder->GroundProbe(x, mask); }

void GameController::LoadColorPalette(const Data::Palette& palette) {
  Theme::LoadColorPalette(Globals::Of(scene()).data->colorizedMaterials, palette);
}

// Only the height changes; x stays as laid out. GameOver lowers the prompt when it offers a second
// chance, and BuildLevel puts it back.
void GameController::MoveStartOverText(float y) {
  RectTransform* rt = Globals::Of(scene()).menu->txt_TapToStartOver->gameObject().GetComponent<RectTransform>();
  SLEDRUN_CHECK(rt, "the start-over prompt is laid out by a RectTransform");
  rt->SetAnchoredPosition({rt->anchoredPosition().x, y});
}

// The camera follows the thrown trunk from here on. GameOverCoroutine takes over whatever target
// is set when it begins, so its follow continues on the same body.
void GameController::OnRiderThrown(Rigidbody* trunk) {
  Globals& g = Globals::Of(scene());
  g.cameraController->target = trunk;
  if (Level* level = g.currentLevel.get()) level->RoughenRoad();
}

}  // namespace sledrun
