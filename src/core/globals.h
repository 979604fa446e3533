// Globals: the scene's registry of its one-of-a-kind components and of the shared game state. Each
// scene has its own, made on first use, so two scenes side by side never share state; the scene author
// fills the references as it builds the scene, so no component's waking order is part of the contract.
#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "core/data.h"
#include "core/state.h"
#include "platform/engine/ref.h"
#include "util/check.h"

namespace sledrun {

class CameraController;
class ForestSoundController;
class GameController;
class HouseAdScreen;
class Image;
class Level;
class Menu;
class Object;
class Player;
class RectTransform;
class RunListener;
class Scene;

class Globals {
 public:
  // The registry of scene. References are empty until the scene author sets them; an empty one that
  // the game needs is a fault of the scene (see Need).
  static Globals& Of(const Scene& scene);

  // References; the scene owns the components.
  Ref<Data> data;
  Ref<GameController> gameController;
  Ref<ForestSoundController> forestSoundController;
  Ref<CameraController> cameraController;  // on the main camera
  Ref<Menu> menu;                          // screens, on the "GameController" object
  Ref<Player> player;                      // the one rider; set by CreatePlayer
  Ref<HouseAdScreen> houseAdScreen;        // the house advertisement's full-screen panel
  // The run's controller as the subsystems see it: lives as long as the scene. Set by the scene author;
  // the subsystems reach it through Run().
  RunListener* run = nullptr;
  RunListener& Run() const {
    SLEDRUN_CHECK(run, "the scene has no run controller to tell");
    return *run;
  }

  // Shared state.
  State gameState = State::menu;
  int charID = 0;
  int systemCounter = 0;
  int settingsSound = 0;
  int playerCoins = 0;
  bool tooltipJumpIsShowed = false;
  bool tooltipBackflipIsShowed = false;
  bool tooltipPlaneIsShowed = false;
  int currentLevelNum = 0;
  // Set once the analytics service is ready, possibly by its worker while the main thread reads it;
  // shared, so that a completion arriving as the scene goes still has a flag to set.
  std::shared_ptr<std::atomic<bool>> analyticsInitialized = std::make_shared<std::atomic<bool>>(false);
  // The highest level number the game plays: a stored number past it (a hand edit, a damaged store)
  // reads as it, and finishing it keeps it, so no "+ 1" on a level number can overflow.
  static constexpr int kMaxLevelNum = 999999;
  // The two lessons: the first level teaches the jump, the second the backflip.
  static constexpr int kJumpLessonLevel = 0;
  static constexpr int kBackflipLessonLevel = 1;
  // Level N is played at time of day N modulo this, with that time's palettes.
  static constexpr int kTimesOfDay = 4;

  // The run in progress, as the subsystems read it.
  Ref<Level> currentLevel;                        // the built level; set while it is being built
  const Data::Palette* currentPalette = nullptr;  // one palette inside Data::paletteSet
  float startLevelTime = 0;                       // game time at which the run started
  float roadSlope = 0;                            // the current level's; the plane's ceiling follows it
  Ref<Object> playerDustTrailContainer;           // the current level's home of the rider's dust
  // The plane's fuel gauge on the game screen, hidden until a flight; each rider's FuelIndicator drives it.
  Ref<Object> go_FuelIndicator;
  Ref<Image> img_FuelIndicator;
  // Interface areas where a press belongs to the interface, not to the rider.
  std::vector<Ref<RectTransform>> uiMouseBlockers;

  // Every state change goes through here so that the event stream sees it.
  void SetGameState(State state);

 private:
  const Scene* scene_ = nullptr;
};

}  // namespace sledrun
