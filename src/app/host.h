// Host: one game on its backends — the scene that hands them to its components, Box2D physics attached,
// the event stream, and the game's content built in it. The game, --dump-level, the tests and the
// benchmarks all start the game through it.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>

#include "app/backends.h"
#include "platform/engine/event_log.h"
#include "platform/engine/frame_builder.h"
#include "platform/engine/frame_pacer.h"
#include "platform/engine/scene.h"

namespace sledrun {

class HouseAds;
class PhysicsSystem;

class Host {
 public:
  // events: where the --events lines go; null writes none.
  explicit Host(Backends backends, std::FILE* events = nullptr);
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // Builds the game's scene; its start-up reads the saved progress. levelNum, when given, replaces the
  // saved level number for this process only (nothing is saved), before the first frame builds it.
  void StartGame(std::optional<int> levelNum = std::nullopt);
  // StartGame, with the renderer readied for the first frame meanwhile: the scene is built on a worker
  // while this thread, which owns the window and its graphics context, prepares the driver, so the first
  // frame waits for the longer of the two instead of both. Where there are no worker threads, the
  // driver readies itself as it draws, as it would have anyway.
  void StartGameBesideRenderer(std::optional<int> levelNum = std::nullopt);

  // One frame of dt real seconds through the engine's frame step. Needs an input service.
  void Frame(float dt);
  // Builds the scene's frame and hands it to the renderer, which draws it into its back buffer;
  // nothing without a renderer.
  void Draw();
  // Shows the back buffer: at once, or, for the window's loop, then sleeping to hold the scene's target
  // frame rate where vsync does not (on the web the browser holds it).
  void Present();
  void PresentPaced();

  Scene& scene() { return *scene_; }
  EventLog& events() { return *events_; }
  Services& services() { return scene_->services(); }
  QueuedInput* input() const { return backends_.input.get(); }
  Renderer* renderer() const { return backends_.renderer.get(); }
  Preferences* prefs() const { return backends_.prefs.get(); }
  const FramePacer& pacer() const { return pacer_; }

 private:
  Backends backends_;
  // The game's own advertisement when no network provider was plugged in; it outlives the scene
  // that plays it.
  std::unique_ptr<HouseAds> houseAds_;
  // The log outlives the scene, whose last objects may still report as they go.
  std::unique_ptr<EventLog> events_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<PhysicsSystem> physics_;
  FrameBuilder frameBuilder_;
  FramePacer pacer_;
  // The sound device and the game controllers open in the first frame after one was presented: on the
  // web a frame is only shown once the page's callback returns, so the frame after is the first that
  // cannot delay it. There they wait one frame more: the frame after the first makes the backlog's
  // first job (the menu's wind) on the page's one thread, and the audio context is not made on top.
  int presents_ = 0;
  void Presented();
  bool soundOpened_ = false;
};

}  // namespace sledrun
