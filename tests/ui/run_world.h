// The whole game in process, started through the game's host as the headless binary starts it: the real
// content, Box2D, the silent audio clock, texts measured by the real fonts, a recorded device with a
// chosen language, the pointer and back key the test presses, fixed 1/120 s frames, and the event stream
// captured for reading. Taps go through the canvas at the named element's centre, as a finger's would.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "headless_frames.h"
#include "camera/camera_controller.h"
#include "core/data.h"
#include "run/game_controller.h"
#include "core/globals.h"
#include "core/state.h"
#include "level/level.h"
#include "platform/engine/canvas_group.h"
#include "platform/engine/rigidbody.h"
#include "platform/headless/memory_preferences.h"
#include "platform/headless/recorded_analytics.h"
#include "platform/headless/recorded_device.h"
#include "platform/headless/silent_audio.h"
#include "platform/input.h"
#include "platform/engine/interface_query.h"
#include "platform/sdl/sdl_fonts.h"
#include "player/player.h"
#include "ui/menu.h"

namespace sledrun {

// A world's outside services: the analytics log (ready at start-up unless told otherwise) and the house
// advertisement (loading unless told otherwise), or an advertisement provider the test plays itself.
struct RunWorldOutside {
  bool analyticsReadyAtOnce = true;
  bool adsFill = true;
  Ads* ads = nullptr;
};

class RunWorld : public HeadlessFrames {
 public:
  using Outside = RunWorldOutside;

  // The start-up of a player whose saved level is levelNum, on a device set to language ("" = none).
  // prefs, when given, is a store from an earlier start-up.
  // renderer, when given, is the screen (it must outlive the world); without one the canvas lays out for
  // 1280 x 720. devKeys: started with --dev-keys, so the palette browser is built.
  explicit RunWorld(int levelNum = 0, const std::string& language = "en_GB", MemoryPreferences* prefs = nullptr,
                    Renderer* renderer = nullptr, bool devKeys = false, Outside outside = Outside())
      : prefs_(prefs ? prefs : &ownPrefs_) {
    eventsFile_ = open_memstream(&eventsBuffer_, &eventsSize_);
    Backends b;
    b.prefs = Backend<Preferences>::Lent(prefs_);
    b.renderer = Backend<Renderer>::Lent(renderer);
    auto input = std::make_unique<QueuedInput>();
    input->SetDevKeys(devKeys);
    b.input = std::move(input);
    auto audio = std::make_unique<SilentAudio>();
    audio_ = audio.get();
    b.audio = std::move(audio);
    auto device = std::make_unique<RecordedDevice>(language.empty() ? std::vector<std::string>{}
                                                                    : std::vector<std::string>{language});
    device_ = device.get();
    b.device = std::move(device);
    SdlFontsOptions fontOptions;
    fontOptions.drawGlyphs = renderer != nullptr;  // a world without a screen only measures
    b.fonts = SdlFonts::Create(fontOptions);
    auto analytics = std::make_unique<RecordedAnalytics>(outside.analyticsReadyAtOnce);
    analytics_ = analytics.get();
    b.analytics = std::move(analytics);
    b.ads = Backend<Ads>::Lent(outside.ads);
    b.houseAdsFill = outside.adsFill;
    host_ = std::make_unique<Host>(std::move(b), eventsFile_);
    input_ = host_->input();
    Drive(*host_);
    host_->StartGame(levelNum >= 0 ? std::optional<int>(levelNum) : std::nullopt);
    Frame();
  }
  ~RunWorld() {
    host_.reset();
    std::fclose(eventsFile_);
    std::free(eventsBuffer_);
  }

  Scene& scene() { return host_->scene(); }
  Globals& g() { return Globals::Of(scene()); }
  GameController& gc() { return *g().gameController; }
  Menu& menu() { return *g().menu; }
  Level& level() { return *g().currentLevel; }
  Player& player() { return *g().player; }
  Rigidbody& body() { return *player().rb; }
  MemoryPreferences& prefs() { return *prefs_; }
  SilentAudio& audio() { return *audio_; }
  RecordedDevice& device() { return *device_; }
  RecordedAnalytics& analytics() { return *analytics_; }
  double now() const { return host_->scene().time().time; }
  double real() const { return host_->scene().time().realtimeSinceStartup; }


  // A press and release at the centre of the named active element, seen by the next frame.
  void Tap(const char* name) {
    Vec2 at;
    ASSERT_TRUE(TapCentreOf(scene(), name, at)) << name << " is not on screen";
    input_->PointerDown(QueuedInput::Source::Script, at);
    input_->PointerUp(QueuedInput::Source::Script, at);
  }
  // A press and release in the open, away from every control, as a rider's jump is tapped.
  void PressScreen() {
    const Vec2 at{640, 300};
    input_->PointerDown(QueuedInput::Source::Script, at);
    input_->PointerUp(QueuedInput::Source::Script, at);
  }
  // The pointer held down at a screen point, and let go far from every control.
  void PressAt(Vec2 at) { input_->PointerDown(QueuedInput::Source::Script, at); }
  void ReleaseAway() { input_->PointerUp(QueuedInput::Source::Script, {640, 300}); }
  // Tap, then the frame that sees it.
  void TapNow(const char* name) {
    Tap(name);
    Frame();
  }
  void Back() { input_->Back(); }
  QueuedInput& input() { return *input_; }
  void Key(const char* name) { input_->Key(name); }
  // A key of a run started with --dev-keys: development keys on, then the key.
  void DevKey(const char* name) {
    input_->SetDevKeys(true);
    input_->Key(name);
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
  MemoryPreferences* prefs_;
  char* eventsBuffer_ = nullptr;
  size_t eventsSize_ = 0;
  std::FILE* eventsFile_ = nullptr;
  std::unique_ptr<Host> host_;
  QueuedInput* input_ = nullptr;
  SilentAudio* audio_ = nullptr;
  RecordedDevice* device_ = nullptr;
  RecordedAnalytics* analytics_ = nullptr;
};

}  // namespace sledrun
