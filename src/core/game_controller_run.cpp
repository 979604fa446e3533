// The run-flow half of GameController: putting a rider on the launch pad, starting the run, and the
// crash that ends it.
#include <cassert>
#include <string>
#include <vector>

#include "audio/phys_sound.h"
#include "core/camera_controller.h"
#include "core/data.h"
#include "core/game_controller.h"
#include "core/globals.h"
#include "core/pref_keys.h"
#include "core/state.h"
#include "core/sys_prefs.h"
#include "level/level.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/scene.h"
#include "platform/log.h"
#include "player/launch_pad.h"
#include "player/player.h"

namespace sledrun {

// Leaves the rider placed but motionless: simulation stays off until StartGame turns it on. The
// new rider replaces the one in Globals::player, which StartGame and GameOver act on.
Player* GameController::CreatePlayer(int charID, Vec2 pos) {
  const Data& data = *Globals::data;
  // Asserts vanish in builds with NDEBUG, so callers must pass a valid rider number themselves.
  assert(charID >= 0 && static_cast<size_t>(charID) < data.pfb_Characters.size() && "no such rider template");
  Object* copy = scene().Instantiate(data.pfb_Characters[static_cast<size_t>(charID)], Vec3{}, 0.0f);
  Player* player = copy->GetComponent<Player>();
  assert(player && "a rider template carries a Player");
  Globals::player = player;
  player->startPos = {pos.x, pos.y, 1};
  if (Rigidbody* body = player->rb.get()) body->SetSimulated(false);
  player->Reset();
  if (CameraController* cam = Globals::cameraController.get()) {
    cam->target = player->rb;
    cam->Reset();
    cam->ResetMenuPos();
  }
  return player;
}

// Each link from level to arm is checked on its own, so a missing pad or arm still lets the rider
// go and the start time be set.
void GameController::StartGame() {
  Globals::SetGameState(State::game);
  if (Level* level = currentLevel.get()) {
    if (LaunchPad* pad = level->launchPad.get()) {
      if (Rigidbody* arm = pad->rb_Arm.get()) {
        // CreatePlayer does not touch the arm; its rotation is released only here, then the body
        // is woken so that it can move.
        arm->freezeRotation = false;
        arm->WakeUp();
      }
    }
  }
  if (Player* player = Globals::player.get())
    if (Rigidbody* body = player->rb.get()) body->SetSimulated(true);
  startLevelTime = static_cast<float>(time().time);
}

void GameController::GameOver() {
  Globals::SetGameState(State::gameOver);
  StopAllSequences();
  Player* player = Globals::player.get();
  // Without a rider crashPos keeps its earlier value, and that is what the log line shows.
  if (player) crashPos = player->gameObject().position();
  LogLine("crash at " + std::to_string(crashPos.x) + ", " + std::to_string(crashPos.y));

  if (Level* level = currentLevel.get()) {
    std::vector<bool> present;
    present.reserve(level->coinsArray.size());
    // One flag per entry, in the array's order, false where the reference is empty: three coins
    // with the middle one gone save as true, false, true. Reordering coinsArray would change what
    // the saved flags mean.
    for (const Ref<Object>& coin : level->coinsArray) present.push_back(static_cast<bool>(coin));
    if (Preferences* prefs = scene().services().prefs) Sys::SaveBoolArray(*prefs, PrefKeys::kCoinsArray, present);
  }

  // The crashed sled knocks hollow from now on.
  if (player) {
    // Only the first impact clip is swapped and the others stay. The empty check matters because
    // front() on an empty vector is undefined.
    PhysSound* sound = player->physSound.get();
    const Data* data = Globals::data.get();
    if (sound && data && data->snd_ImpactSlighHollow && !sound->clips_Impact.empty())
      sound->clips_Impact.front() = data->snd_ImpactSlighHollow;
  }
}

}  // namespace sledrun
