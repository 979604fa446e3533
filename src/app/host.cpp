// The host's wiring: services into the scene, physics and the event stream, then the game's content.
#include "app/host.h"

#include <string_view>
#include <thread>

#include "app/frame_loop.h"
#include "content/game_scene.h"
#include "content/backlog.h"
#include "core/globals.h"
#include "platform/engine/interface_query.h"
#include "platform/engine/physics_system.h"
#include "platform/engine/step_frame.h"
#include "rewards/house_ads.h"
#include "util/workers.h"

namespace sledrun {

Host::Host(Backends backends, std::FILE* events) : backends_(std::move(backends)) {
  Services services;
  services.prefs = backends_.prefs.get();
  services.renderer = backends_.renderer.get();
  services.input = backends_.input.get();
  services.audio = backends_.audio.get();
  services.fonts = backends_.fonts.get();
  services.device = backends_.device.get();
  services.analytics = backends_.analytics.get();
  scene_ = std::make_unique<Scene>(services);
  if (backends_.ads.get()) {
    scene_->services().ads = backends_.ads.get();
  } else {
    houseAds_ = std::make_unique<HouseAds>(*scene_, backends_.houseAdsFill);
    scene_->services().ads = houseAds_.get();
  }
  events_ = std::make_unique<EventLog>(events, &scene_->time());
  scene_->services().events = events_.get();
  physics_ = AttachBox2DPhysics(*scene_);
  // Scripted taps find their element on the interface as it stands when they are due.
  if (auto* script = dynamic_cast<ScriptInput*>(backends_.input.get())) {
    Scene* scene = scene_.get();
    script->SetLocate([scene](std::string_view name, Vec2& at) { return TapCentreOf(*scene, name, at); });
  }
}

Host::~Host() {
  // The physics lets go of the scene before the scene goes, and the scene before its services.
  physics_.reset();
  scene_.reset();
}

void Host::StartGame(std::optional<int> levelNum) {
  BuildGameScene(*scene_);
  if (levelNum) Globals::Of(*scene_).currentLevelNum = *levelNum;
}

void Host::StartGameBesideRenderer(std::optional<int> levelNum) {
  Renderer* r = renderer();
  if constexpr (kWorkerThreads) {
    if (r) {
      // The build reads the screen's size from the renderer and nothing else of it; the window's events
      // are not pumped until the build is done, so that size stays still meanwhile.
      std::thread build([this, levelNum] { StartGame(levelNum); });
      r->Prepare();
      build.join();
      return;
    }
  }
  StartGame(levelNum);
}

void Host::Frame(float dt) {
  if (!soundOpened_ && presents_ >= (BrowserPacesFrames() ? 2 : 1)) {
    soundOpened_ = true;
    if (Audio* audio = services().audio) audio->OpenDevice();
    if (QueuedInput* in = input()) in->OpenDevices();
  }
  StepFrame(*scene_, *backends_.input.get(), dt);
}

void Host::Draw() {
  // A headless run's frames would be thrown away; building them would be most of its time.
  if (Renderer* r = renderer(); r && r->DrawsFrames()) frameBuilder_.Draw(*scene_, *r);
}

void Host::Presented() {
  if (presents_ < 2) ++presents_;  // only the first two count
}

void Host::Present() {
  if (Renderer* r = renderer()) r->Present();
  Presented();
}

void Host::PresentPaced() {
  if (Renderer* r = renderer()) {
    // A page's frames are paced by the browser's animation frames; a sleep of ours would only stall it.
    if (BrowserPacesFrames())
      r->Present();
    else
      pacer_.Present(*r, scene_->time().targetFrameRate);
  }
  Presented();
  // The first frame waited for no clip or picture it does not show; the rest are made behind the
  // frames that follow it (on the web, one between each two frames from the second on: the page shows
  // a frame only once its callback returns, and the first one waits for nothing it does not show).
  StartBacklog();
  if (presents_ > 1) StepBacklog();
}

}  // namespace sledrun
