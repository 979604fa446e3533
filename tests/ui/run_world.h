// The whole game in process, as the headless binary runs it: the real content, Box2D, the silent audio
// clock, texts measured by the real fonts, a recorded device with a chosen language, the pointer and
// back key the test presses, fixed
// 1/120 s frames, and the event stream captured for reading. Taps go through the canvas at the named
// element's centre, as a finger's would.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/game_scene.h"
#include "headless_frames.h"
#include "camera/camera_controller.h"
#include "core/data.h"
#include "run/game_controller.h"
#include "core/globals.h"
#include "core/state.h"
#include "level/level.h"
#include "platform/box2d/box2d_world.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/canvas_group.h"
#include "platform/engine/event_log.h"
#include "platform/engine/physics_system.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/scene.h"
#include "platform/headless/memory_preferences.h"
#include "platform/headless/recorded_device.h"
#include "platform/headless/silent_audio.h"
#include "platform/input.h"
#include "platform/engine/interface_query.h"
#include "platform/sdl/sdl_fonts.h"
#include "player/player.h"
#include "ui/menu.h"

namespace sledrun {

class RunWorld : public HeadlessFrames {
 public:

  // The start-up of a player whose saved level is levelNum, on a device set to language ("" = none).
  // prefs, when given, is a store from an earlier start-up.
  // renderer, when given, is the screen (it must outlive the world); without one the canvas lays out for
  // 1280 x 720. devKeys: started with --dev-keys, so the palette browser is built.
  explicit RunWorld(int levelNum = 0, const std::string& language = "en_GB", MemoryPreferences* prefs = nullptr,
                    Renderer* renderer = nullptr, bool devKeys = false)
      : device_(language.empty() ? std::vector<std::string>{} : std::vector<std::string>{language}),
        prefs_(prefs ? prefs : &ownPrefs_) {
    input_.SetDevKeys(devKeys);
    eventsFile_ = open_memstream(&eventsBuffer_, &eventsSize_);
    SdlFontsOptions fontOptions;
    fontOptions.drawGlyphs = renderer != nullptr;  // a world without a screen only measures
    fonts_ = SdlFonts::Create(fontOptions);
    Services s;
    s.fonts = fonts_.get();
    s.renderer = renderer;
    s.prefs = prefs_;
    s.input = &input_;
    s.audio = &audio_;
    s.device = &device_;
    scene_ = std::make_unique<Scene>(s);
    Drive(*scene_, input_);
    events_ = std::make_unique<EventLog>(eventsFile_, &scene_->time());
    scene_->services().events = events_.get();
    physics_ = AttachBox2DPhysics(*scene_);
    BuildGameScene(*scene_);
    if (levelNum >= 0) g().currentLevelNum = levelNum;
    Frame();
  }
  ~RunWorld() {
    physics_.reset();
    scene_.reset();
    std::fclose(eventsFile_);
    std::free(eventsBuffer_);
  }

  Scene& scene() { return *scene_; }
  Globals& g() { return Globals::Of(scene()); }
  GameController& gc() { return *g().gameController; }
  Menu& menu() { return *g().menu; }
  Level& level() { return *g().currentLevel; }
  Player& player() { return *g().player; }
  Rigidbody& body() { return *player().rb; }
  MemoryPreferences& prefs() { return *prefs_; }
  SilentAudio& audio() { return audio_; }
  RecordedDevice& device() { return device_; }
  double now() const { return scene_->time().time; }
  double real() const { return scene_->time().realtimeSinceStartup; }


  // A press and release at the centre of the named active element, seen by the next frame.
  void Tap(const char* name) {
    Vec2 at;
    ASSERT_TRUE(TapCentreOf(*scene_, name, at)) << name << " is not on screen";
    input_.PointerDown(QueuedInput::Source::Script, at);
    input_.PointerUp(QueuedInput::Source::Script, at);
  }
  // A press and release in the open, away from every control, as a rider's jump is tapped.
  void PressScreen() {
    const Vec2 at{640, 300};
    input_.PointerDown(QueuedInput::Source::Script, at);
    input_.PointerUp(QueuedInput::Source::Script, at);
  }
  // Tap, then the frame that sees it.
  void TapNow(const char* name) {
    Tap(name);
    Frame();
  }
  void Back() { input_.Back(); }
  void Key(const char* name) { input_.Key(name); }
  // A key of a run started with --dev-keys: development keys on, then the key.
  void DevKey(const char* name) {
    input_.SetDevKeys(true);
    input_.Key(name);
  }

  // The start control, and frames until the main screen has gone.
  void StartRun() {
    TapNow("btn_TapToStart");
    Seconds(0.3);
  }
  // Moves the running rider to x on the road, at speed, without a crash.
  void PlaceRider(float x) {
    const RaycastHit hit = gc().GroundProbe(x, gc().hitMaskGround);
    ASSERT_TRUE(hit) << "no road at " << x;
    Object& root = player().gameObject();
    root.SetPosition({hit.point.x, hit.point.y + 0.6f, root.position().z});
    root.SetUp(hit.normal);
    body().SetVelocity({15, 0});
    player().oldVelocity = {15, 0};
    Frame();
  }
  // The development key that ends the run where the rider is.
  void Crash() {
    DevKey("R");
    Frame();
  }

  bool Active(const Ref<Object>& screen) const { return screen && screen->activeSelf(); }
  bool Shown(const Ref<Object>& screen) const {
    return Active(screen) && screen->GetComponent<CanvasGroup>()->alpha > 0.999f;
  }

  // The events written so far, one JSON object a line.
  std::string Events() {
    std::fflush(eventsFile_);
    return std::string(eventsBuffer_, eventsSize_);
  }
  // The lines of one event that contain every needle.
  std::vector<std::string> EventLines(const std::string& ev, const std::vector<std::string>& needles = {}) {
    std::vector<std::string> out;
    const std::string all = Events(), key = "\"ev\":\"" + ev + "\"";
    size_t pos = 0;
    while (pos < all.size()) {
      size_t end = all.find('\n', pos);
      if (end == std::string::npos) end = all.size();
      const std::string line = all.substr(pos, end - pos);
      bool match = line.find(key) != std::string::npos;
      for (const std::string& n : needles) match = match && line.find(n) != std::string::npos;
      if (match) out.push_back(line);
      pos = end + 1;
    }
    return out;
  }
  // The real time ("t", written to 0.1 ms) of a line.
  static double TimeOf(const std::string& line) { return std::atof(line.c_str() + line.find("\"t\":") + 4); }
  // The time of the first such line, or of the last; -1 when there is none.
  double EventTime(const std::string& ev, const std::vector<std::string>& needles = {}) {
    const std::vector<std::string> lines = EventLines(ev, needles);
    return lines.empty() ? -1 : TimeOf(lines.front());
  }
  double LastEventTime(const std::string& ev, const std::vector<std::string>& needles = {}) {
    const std::vector<std::string> lines = EventLines(ev, needles);
    return lines.empty() ? -1 : TimeOf(lines.back());
  }

 private:
  MemoryPreferences ownPrefs_;
  RecordedDevice device_;
  MemoryPreferences* prefs_;
  QueuedInput input_;
  SilentAudio audio_;
  std::unique_ptr<SdlFonts> fonts_;
  char* eventsBuffer_ = nullptr;
  size_t eventsSize_ = 0;
  std::FILE* eventsFile_ = nullptr;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<EventLog> events_;
  std::unique_ptr<PhysicsSystem> physics_;
};

}  // namespace sledrun
