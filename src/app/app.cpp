// RunApp: parses the command line, plugs in the backends, builds the scene and runs the frame loop.
#include "app/app.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <thread>

#include "app/options.h"
#include "content/game_scene.h"
#include "platform/engine/event_log.h"
#include "platform/engine/scene.h"
#include "platform/headless/silent_audio.h"
#include "platform/log.h"
#include "platform/sdl/sdl_paths.h"
#include "platform/sqlite/open_preferences.h"

namespace sledrun {
namespace {

std::atomic<bool> g_quit{false};
extern "C" void OnSignal(int) { g_quit = true; }

constexpr float kHeadlessStep = 1.0f / 120.0f;

int PrintPrefs(Preferences& prefs) {
  for (const PrefEntry& e : prefs.Entries()) std::printf("%s\t%s\t%s\n", e.key.c_str(), e.type.c_str(), e.value.c_str());
  return 0;
}

// True once the run has reached its --frames or --seconds limit.
bool LimitReached(const Options& o, const Time& t) {
  if (o.frames && static_cast<long long>(t.frameCount) >= *o.frames) return true;
  if (o.seconds && t.realtimeSinceStartup >= *o.seconds - 1e-9) return true;
  return false;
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

  std::string dataDir = opt.dataDir.empty() ? DefaultDataDir() : opt.dataDir;
  std::unique_ptr<Preferences> prefs = OpenPreferences(dataDir.empty() ? "." : dataDir);
  if (opt.printPrefs) return PrintPrefs(*prefs);

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  SilentAudio audio;
  Services services;
  services.prefs = prefs.get();
  services.audio = &audio;
  Scene scene(services);
  EventLog events(opt.events ? stdout : nullptr, &scene.time());
  scene.services().events = &events;

  BuildGameScene(scene);
  // Start-up is where a long frame cannot be seen: fold the store's journal now.
  prefs->Checkpoint();

  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  while (!g_quit && !LimitReached(opt, scene.time())) {
    if (opt.headless) {
      scene.Frame(kHeadlessStep);
      continue;
    }
    // Without vsync the loop holds the target frame rate by sleeping, never by spinning.
    const auto frameLength = std::chrono::duration<double>(1.0 / std::max(1, scene.time().targetFrameRate));
    std::this_thread::sleep_until(last + std::chrono::duration_cast<Clock::duration>(frameLength));
    const auto now = Clock::now();
    scene.Frame(std::chrono::duration<float>(now - last).count());
    last = now;
  }
  prefs->Checkpoint();
  return 0;
}

}  // namespace sledrun
