// The game as a player meets it, in process and started through the game's host: the real content and
// Box2D, a pointer the test presses, fixed 1/120 s frames, and the event stream captured for reading.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "headless_frames.h"
#include "camera/camera_controller.h"
#include "content/rider_templates.h"
#include "core/data.h"
#include "run/game_controller.h"
#include "core/globals.h"
#include "core/integrity.h"
#include "core/state.h"
#include "level/level.h"
#include "platform/engine/rigidbody.h"
#include "platform/headless/memory_preferences.h"
#include "platform/input.h"
#include "player/player.h"
#include "player/ragdoll.h"
#include "ui/menu.h"

namespace sledrun {

// Every rider of the content, for tests that each rider must pass.
inline auto EveryRider() { return ::testing::Range(0, RiderTemplateCount()); }
inline std::string RiderName(const ::testing::TestParamInfo<int>& info) { return "Rider" + std::to_string(info.param); }

class RiderWorld : public HeadlessFrames {
 public:
  static constexpr Vec2 kScreenCentre{640, 360};

  // The start-up of a player whose saved level is levelNum: the first frame builds it and puts rider 0
  // on the launch pad, in the menu. lessonsLearned: the player has seen the three tooltips, so that they
  // do not stop the ride at the first two levels.
  // rider: the rider on the pad, bought and selected through the main screen's selection as a player
  // would.
  explicit RiderWorld(int levelNum, Renderer* renderer = nullptr, bool lessonsLearned = true, int rider = 0) {
    eventsFile_ = open_memstream(&eventsBuffer_, &eventsSize_);
    Backends b;
    b.prefs = Backend<Preferences>::Lent(&prefs_);
    b.input = std::make_unique<QueuedInput>();
    b.renderer = Backend<Renderer>::Lent(renderer);
    host_ = std::make_unique<Host>(std::move(b), eventsFile_);
    input_ = host_->input();
    Drive(*host_);
    host_->StartGame(levelNum);
    Frame();
    if (lessonsLearned) g().tooltipJumpIsShowed = g().tooltipBackflipIsShowed = g().tooltipPlaneIsShowed = true;
    if (rider != 0) {
      UnlockRider(prefs_, rider);
      g().charID = rider;
      g().menu->ChangeCharacter(rider);
      Frame();
    }
  }
  ~RiderWorld() {
    host_.reset();
    std::fclose(eventsFile_);
    std::free(eventsBuffer_);
  }

  Scene& scene() { return host_->scene(); }
  Globals& g() { return Globals::Of(scene()); }
  GameController& gc() { return *g().gameController; }
  Level& level() { return *g().currentLevel; }
  Player& player() { return *g().player; }
  Rigidbody& body() { return *player().rb; }
  CameraController& cam() { return *g().cameraController; }
  MemoryPreferences& prefs() { return prefs_; }
  float now() const { return static_cast<float>(host_->scene().time().time); }
  bool crashed() { return g().gameState == State::gameOver; }

  // The start control.
  void Start() { gc().StartGame(); }

  // The pointer, as the next frame will see it.
  void Press(Vec2 at = kScreenCentre) { input_->PointerDown(QueuedInput::Source::Script, at); }
  void Release() { input_->PointerUp(QueuedInput::Source::Script, kScreenCentre); }
  void Key(const char* name) { input_->Key(name); }
  // A key of a run started with --dev-keys: development keys on, then the key.
  void DevKey(const char* name) {
    input_->SetDevKeys(true);
    input_->Key(name);
  }

  // Starts the run and rides it to the flat run-in before the stone of level 0, on the ground at speed.
  void RideToTheFlat() {
    Start();
    RunUntil([&] { return body().position().x > 64 && player().isGrounded; }, 10);
  }
  // Gives the rider a velocity as if it had had it all along, so that the change is no crash.
  void SetVelocity(Vec2 v) {
    body().SetVelocity(v);
    player().oldVelocity = v;
  }
  // Moves the rider up by dy (out of touch with the road, when dy is large enough), its vertical
  // speed stopped.
  void Lift(float dy) {
    Object& root = player().gameObject();
    const Vec3 p = root.position();
    root.SetPosition({p.x, p.y + dy, p.z});
    SetVelocity({body().velocity().x, 0});
  }

  // The events written so far, one JSON object a line.
  std::string Events() {
    std::fflush(eventsFile_);
    return std::string(eventsBuffer_, eventsSize_);
  }
  std::vector<std::string> EventLines(const std::string& ev) {
    std::vector<std::string> out;
    const std::string all = Events(), needle = "\"ev\":\"" + ev + "\"";
    size_t pos = 0;
    while (pos < all.size()) {
      size_t end = all.find('\n', pos);
      if (end == std::string::npos) end = all.size();
      std::string line = all.substr(pos, end - pos);
      if (line.find(needle) != std::string::npos) out.push_back(line);
      pos = end + 1;
    }
    return out;
  }

 private:
  MemoryPreferences prefs_;
  char* eventsBuffer_ = nullptr;
  size_t eventsSize_ = 0;
  std::FILE* eventsFile_ = nullptr;
  std::unique_ptr<Host> host_;
  QueuedInput* input_ = nullptr;
};

}  // namespace sledrun
