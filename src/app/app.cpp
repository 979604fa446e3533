// RunApp: parses the command line, plugs in the backends, builds the scene and runs the frame loop.
#include "app/app.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "app/backends.h"
#include "app/dump_level.h"
#include "app/frame_loop.h"
#include "app/host.h"
#include "app/open_preferences.h"
#include "app/options.h"
#include "app/page_hooks.h"
#include "app/rider_trace.h"
#include "app/window_memory.h"
#include "camera/camera_controller.h"
#include "core/globals.h"
#include "platform/engine/camera.h"
#include "platform/engine/interface_query.h"
#include "platform/engine/scene.h"
#include "platform/engine/step_frame.h"
#include "platform/headless/memory_preferences.h"
#include "platform/log.h"
#include "platform/sdl/sdl_paths.h"

namespace sledrun {
namespace {

std::atomic<bool> g_quit{false};
extern "C" void OnSignal(int) { g_quit = true; }

int PrintPrefs(Preferences& prefs) {
  for (const PrefEntry& e : prefs.Entries()) std::printf("%s\t%s\t%s\n", e.key.c_str(), e.type.c_str(), e.value.c_str());
  return 0;
}

// True once the run has reached its --frames or --seconds limit. A screenshot run with neither stops
// after its first frame.
bool LimitReached(const Options& o, const Time& t) {
  if (o.frames && static_cast<long long>(t.frameCount) >= *o.frames) return true;
  if (o.seconds && t.realtimeSinceStartup >= *o.seconds - 1e-9) return true;
  if (!o.frames && !o.seconds && !o.screenshot.empty() && t.frameCount >= 1) return true;
  return false;
}

// Places the main camera for an overview picture; the game's own camera logic has already run.
void FrameView(Scene& scene, const std::vector<float>& view) {
  Camera* camera = Camera::Main(scene);
  if (!camera) return;
  camera->gameObject().SetPosition({view[0], view[1], camera->gameObject().position().z});
  camera->orthographicSize = view[2];
  // The controller sized the sky for the old view.
  Globals::Of(scene).cameraController->FitBackdrop();
}

}  // namespace

int RunApp(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  ParseResult parsed = ParseOptions(args);
  if (parsed.exitCode) {
    std::fputs(parsed.message.c_str(), *parsed.exitCode == 0 ? stdout : stderr);
    return *parsed.exitCode;
  }
  const Options& opt = parsed.options;
  // Touches no saved progress: the level is built against a store of its own.
  if (opt.dumpLevel) return DumpLevel(*opt.dumpLevel);

  const std::string chosenDir = opt.dataDir.empty() ? DefaultDataDir() : opt.dataDir;
  const std::string dataDir = chosenDir.empty() ? std::string(".") : chosenDir;
  const bool virtualClock = VirtualClock(opt);
  ScriptParse script;
  if (!opt.input.empty()) {
    script = LoadInputScript(opt.input);
    if (!script.ok()) {
      std::fprintf(stderr, "sledrun: %s:%d: %s\n", opt.input.c_str(), script.errorLine, script.error.c_str());
      return 2;
    }
  }

  if (opt.printPrefs) return PrintPrefs(*ReadPreferences(dataDir));
  // A level chosen on the command line is played on a copy of the progress: the run reads what the
  // player has, and everything it writes (the start-up count, coins, the finish) stays in memory.
  // Every other run owns the folder until it ends.
  std::unique_ptr<Preferences> prefs;
  std::optional<DataFolderLock> lock;
  if (opt.level) {
    prefs = std::make_unique<MemoryPreferences>(ReadPreferences(dataDir)->Snapshot());
  } else {
    std::string why;
    lock.emplace(DataFolderLock::Take(dataDir, why));
    if (!lock->owned()) {
      std::fprintf(stderr, "sledrun: the data folder %s cannot be used: %s\n", dataDir.c_str(), why.c_str());
      return 1;
    }
    prefs = OpenPreferences(dataDir);
  }

  Backends backends;
  if (!ChooseBackends(opt, std::move(prefs), std::move(script.events), backends)) return 1;

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  Host host(std::move(backends), opt.events ? stdout : nullptr);
  int exitCode = 0;
  // The start-up loads the saved level; --level only changes what this process shows.
  host.StartGame(opt.level);
  Scene& scene = host.scene();
  QueuedInput& input = *host.input();
  Renderer& renderer = *host.renderer();
  // Start-up is where a long frame cannot be seen: fold the store's journal now.
  host.prefs()->Checkpoint();

  RiderTrace trace;
  bool started = false;
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  AttachPageHooks(host, opt.devKeys);
  // One frame of the run; false once the run is to stop. The desktop, the headless runs and the web
  // page all step through here.
  auto frame = [&]() -> bool {
    if (g_quit) return false;
    if (virtualClock) {
      host.Frame(kHeadlessFrameStep);
    } else {
      if (renderer.PumpEvents()) return false;
      const auto now = Clock::now();
      host.Frame(std::chrono::duration<float>(now - last).count());
      last = now;
    }
    // A tooling shortcut: the start control is tapped once the first frame has run, so the run
    // begins in the second, as a player's first tap would start it.
    if (opt.autostart && !started) {
      started = true;
      Vec2 at;
      if (TapCentreOf(scene, "btn_TapToStart", at)) {
        input.PointerDown(QueuedInput::Source::Script, at);
        input.PointerUp(QueuedInput::Source::Script, at);
      } else {
        LogLine("--autostart: the start control is not on screen");
      }
    }
    if (opt.trace) trace.AfterFrame(scene, host.events());
    const bool stop = LimitReached(opt, scene.time());
    if (!opt.screenshot.empty()) {
      // Only the frame the run stops on is drawn: it is the one the screenshot keeps.
      if (stop) {
        if (opt.view.size() == 3) FrameView(scene, opt.view);
        host.Draw();
        if (!renderer.SavePng(opt.screenshot)) {
          exitCode = 1;
          return false;
        }
        host.Present();
      }
    } else if (virtualClock) {
      host.Draw();
      host.Present();
    } else {
      host.Draw();
      host.PresentPaced();  // vsync, sleeping to the target rate, or the browser holds the window's loop
    }
    return !stop && !host.services().device->QuitRequested();
  };
  RunFrames(frame, [&] {
    // The window opens where the player left it next time; a tooling run's screen is no window.
    if (WindowPlace place; !virtualClock && renderer.Place(place)) SaveWindowPlace(*host.prefs(), place);
    host.prefs()->Checkpoint();
  });
  return exitCode;
}

}  // namespace sledrun
