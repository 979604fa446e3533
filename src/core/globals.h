// Globals: the one registry of the game's one-of-a-kind components and of the shared game state.
// Its fields are static, as every part of the game reads them; the component in the scene fills the
// references when the scene is created, so a new scene (a test's, or the game's) starts it afresh.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace sledrun {

class CameraController;
class Data;
class EventLog;
class ForestSoundController;
class GameController;
class Menu;
class Player;

class Globals : public Component {
 public:
  // References (set by the creation step; the scene owns the components).
  static inline Ref<Data> data;
  static inline Ref<GameController> gameController;
  static inline Ref<ForestSoundController> forestSoundController;
  static inline Ref<CameraController> cameraController;  // on the main camera
  static inline Ref<Menu> menu;                          // screens, on the "GameController" object
  static inline Ref<Player> player;                      // the one rider; set by CreatePlayer

  // Shared state.
  static inline int gameState = 0;
  static inline int charID = 0;
  static inline int systemCounter = 0;
  static inline int settingsSound = 0;
  static inline int playerCoins = 0;
  static inline bool tooltipJumpIsShowed = false;
  static inline bool tooltipBackflipIsShowed = false;
  static inline bool tooltipPlaneIsShowed = false;
  static inline int currentLevelNum = 0;

  // Every state change goes through here so that the event stream sees it.
  static void SetGameState(int state);

  void Awake() override;

 private:
  static inline EventLog* events_ = nullptr;
};

}  // namespace sledrun
