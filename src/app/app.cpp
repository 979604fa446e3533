// RunApp: parses the command line, plugs in the backends, builds the scene and runs the frame loop.
#include "app/app.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <thread>

#include "app/attract_mode.h"
#include "app/backends.h"
#include "app/check_levels.h"
#include "app/dump_level.h"
#include "app/frame_loop.h"
#include "app/host.h"
#include "app/level_map.h"
#include "app/open_preferences.h"
#include "app/options.h"
#include "app/page_hooks.h"
#include "app/replay.h"
#include "app/rider_trace.h"
#include "app/window_memory.h"
#include "autoplay/autoplay_driver.h"
#include "camera/camera_controller.h"
#include "core/globals.h"
#include "platform/engine/camera.h"
#include "platform/engine/interface_query.h"
#include "platform/engine/scene.h"
#include "platform/engine/step_frame.h"
#include "platform/engine/rigidbody.h"
#include "platform/headless/memory_preferences.h"
#include "platform/headless/null_renderer.h"
#include "platform/headless/recorded_device.h"
#include "platform/headless/silent_audio.h"
#include "player/player.h"
#include "platform/log.h"
#include "platform/sdl/gl_driver_preload.h"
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

// Where a replay's rider went, frame by frame; empty for no file, or one that cannot be replayed
// (said on stderr).
std::vector<Vec2> ReplayPath(const std::string& file) {
  std::vector<Vec2> path;
  if (file.empty()) return path;
  ReplayParse parse = LoadReplay(file);
  if (!parse.ok() || parse.replay.header.version != SLEDRUN_VERSION) {
    std::fprintf(stderr, "sledrun: --map-replay: %s\n",
                 parse.ok() ? ForeignVersionMessage(file, parse.replay.header.version).c_str() : parse.error.c_str());
    return path;
  }
  const ReplayHeader& h = parse.replay.header;
  Backends b;
  b.prefs = std::make_unique<MemoryPreferences>(h.prefs);
  b.renderer = std::make_unique<NullRenderer>(h.screen);
  auto input = std::make_unique<ReplayInput>(std::move(parse.replay.frames));
  ReplayInput& frames = *input;
  b.input = std::move(input);
  b.audio = std::make_unique<SilentAudio>();
  b.device = std::make_unique<RecordedDevice>(h.languages);
  b.input.get()->SetDevKeys(h.devKeys);
  Host host(std::move(b));
  host.StartGame(h.level);
  while (frames.FramesLeft() > 0) {
    host.Frame(frames.NextFrameTime());
    if (const Player* p = Globals::Of(host.scene()).player.get())
      if (const Rigidbody* body = p->rb.get(); body)
        path.push_back(body->position());
  }
  return path;
}

using Clock = std::chrono::steady_clock;

double MsBetween(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// The processor time this thread has had, in milliseconds: beside the wall clock it tells a frame that
// worked long from one that waited for a processor another program held. 0 where there is no such clock.
double ThreadCpuMs() {
  timespec t{};
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0) return 0;
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// The start-up's phases, marked as they end; printed once the first frame is on screen.
struct StartupReport {
  Clock::time_point begin = Clock::now();
  Clock::time_point options, backends, scene, frame, draw, present;
  void Print() const {
    const double wall = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::fprintf(stderr,
                 "sledrun startup: options %.1f ms, backends %.1f ms, scene %.1f ms, first frame %.1f ms, "
                 "first draw %.1f ms, first present %.1f ms, total %.1f ms; presented at %.6f s\n",
                 MsBetween(begin, options), MsBetween(options, backends), MsBetween(backends, scene),
                 MsBetween(scene, frame), MsBetween(frame, draw), MsBetween(draw, present), MsBetween(begin, present), wall);
  }
};

}  // namespace

// The game's loop on the options, fed by a replay's input and start where one is given.
int RunGame(const Options& opt, std::unique_ptr<ReplayInput> replayInput, const ReplayHeader* replay,
            StartupReport& report);

int RunApp(int argc, char** argv) {
  StartupReport report;
  std::vector<std::string> args(argv + 1, argv + argc);
  ParseResult parsed = ParseOptions(args);
  if (parsed.exitCode) {
    std::fputs(parsed.message.c_str(), *parsed.exitCode == 0 ? stdout : stderr);
    return *parsed.exitCode;
  }
  const Options& opt = parsed.options;
  report.options = Clock::now();
  // Touches no saved progress: the level is built against a store of its own.
  if (opt.dumpLevel) return DumpLevel(*opt.dumpLevel);
  if (opt.checkFirst >= 0) return CheckLevels(opt.checkFirst, opt.checkLast);
  if (opt.mapLevel) return DrawLevelMap(*opt.mapLevel, opt.mapFile, opt.mapScale, ReplayPath(opt.mapReplay));

  // A replay is played on the store, screen and languages it recorded; the player's own are not read.
  Options replayed = opt;
  std::unique_ptr<ReplayInput> replayInput;
  std::optional<ReplayHeader> replayHeader;
  if (!opt.replay.empty()) {
    ReplayParse parse = LoadReplay(opt.replay);
    if (!parse.ok()) {
      std::fprintf(stderr, "sledrun: %s:%d: %s\n", opt.replay.c_str(), parse.errorLine, parse.error.c_str());
      return 2;
    }
    if (parse.replay.header.version != SLEDRUN_VERSION) {
      std::fprintf(stderr, "sledrun: %s\n", ForeignVersionMessage(opt.replay, parse.replay.header.version).c_str());
      return 2;
    }
    replayHeader = std::move(parse.replay.header);
    replayed.level = replayHeader->level;
    replayed.devKeys = replayHeader->devKeys;
    replayed.windowWidth = static_cast<int>(replayHeader->screen.x);
    replayed.windowHeight = static_cast<int>(replayHeader->screen.y);
    replayed.windowGiven = true;
    replayInput = std::make_unique<ReplayInput>(std::move(parse.replay.frames));
  }
  return RunGame(replayed, std::move(replayInput), replayHeader ? &*replayHeader : nullptr, report);
}

int RunGame(const Options& opt, std::unique_ptr<ReplayInput> replayInput, const ReplayHeader* replay,
            StartupReport& report) {
  // A window's GL driver loads beside the store's opening and the display's connection. A recording
  // run sets OpenAL's environment meanwhile, which must not race the driver's libraries reading theirs.
  const bool preload = !opt.headless && opt.screenshot.empty() && !opt.printPrefs && opt.audioWav.empty();
  GlDriverPreload glDriver = preload ? GlDriverPreload::Start() : GlDriverPreload();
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

  // A level chosen on the command line is played on a copy of the progress: the run reads what the
  // player has, and everything it writes (the start-up count, coins, the finish) stays in memory.
  // Every other run owns the folder until it ends; a replay touches no folder at all.
  std::unique_ptr<Preferences> prefs;
  std::optional<DataFolderLock> lock;
  if (replay) {
    prefs = std::make_unique<MemoryPreferences>(replay->prefs);
  } else if (opt.printPrefs) {
    return PrintPrefs(*ReadPreferences(dataDir));
  } else if (opt.level) {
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
  // What the start-up will read, before it writes anything.
  const PrefMap storeAtStart = opt.record.empty() ? PrefMap{} : prefs->Snapshot();

  ReplayInput* replaying = replayInput.get();
  Backends backends;
  if (!ChooseBackends(opt, std::move(prefs), std::move(script.events), backends, std::move(replayInput),
                      replay ? &replay->languages : nullptr))
    return 1;
  glDriver.Wait();
  backends.analytics = CreateAnalytics(dataDir, opt.level.has_value() || replay, VirtualClock(opt));
  report.backends = Clock::now();
  std::FILE* frameTimes = nullptr;
  if (!opt.frameTimes.empty()) {
    frameTimes = std::fopen(opt.frameTimes.c_str(), "w");
    if (!frameTimes) {
      std::fprintf(stderr, "sledrun: cannot write %s\n", opt.frameTimes.c_str());
      return 2;
    }
    // The work is split once more: the game's step, and the making of what it draws.
    // And the work's time on the processor, apart from the time it waited for one.
    std::fputs("frame\tstart_ms\twork_ms\tpresent_ms\tsleep_ms\tstep_ms\tdraw_ms\twork_cpu_ms\n", frameTimes);
  }

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  Host host(std::move(backends), opt.events ? stdout : nullptr);
  int exitCode = 0;
  // The start-up loads the saved level; --level only changes what this process shows. A window's
  // graphics driver is readied while the scene is built; tooling runs build it as they always have.
  if (virtualClock)
    host.StartGame(opt.level);
  else
    host.StartGameBesideRenderer(opt.level);
  Scene& scene = host.scene();
  // The player's rate replaces the one the game's start-up asked for; a headless clock never paces.
  if (opt.fps) scene.time().targetFrameRate = *opt.fps;
  QueuedInput& input = *host.input();
  Renderer& renderer = *host.renderer();
  // Start-up is where a long frame cannot be seen: fold the store's journal now.
  host.prefs()->Checkpoint();
  report.scene = Clock::now();

  ReplayWriter recorder;
  if (!opt.record.empty()) {
    ReplayHeader h;
    h.version = SLEDRUN_VERSION;
    h.level = opt.level;
    h.charID = Globals::Of(scene).charID;
    h.devKeys = opt.devKeys;
    h.screen = renderer.ScreenSize();
    h.languages = host.services().device->PreferredLanguages();
    h.prefs = storeAtStart;
    std::string why;
    if (!recorder.Open(opt.record, h, &why)) {
      std::fprintf(stderr, "sledrun: --record: %s\n", why.c_str());
      return 1;
    }
    input.SetLatchTap([&recorder](const std::vector<QueuedInput::Event>& events) { recorder.Latched(events); });
  }

  RiderTrace trace;
  AutoplayDriver autoplayer;
  // Tools that ride on their own (the autoplayer) keep their screens as they are.
  AttractMode attract(host);
  const bool attractOn = !opt.autoplay;
  bool started = false;
  auto last = Clock::now();
  const auto replayStart = last;
  double replayedSeconds = 0;
  AttachPageHooks(host, opt.devKeys);
  // One frame of the run; false once the run is to stop. The desktop, the headless runs and the web
  // page all step through here.
  auto frame = [&]() -> bool {
    if (g_quit) return false;
    const auto frameStart = Clock::now();
    double presentMs = 0, sleepMs = 0, stepMs = 0, drawMs = 0, presentCpuMs = 0;
    const double cpuStart = frameTimes ? ThreadCpuMs() : 0;
    auto step = [&](float dt) {
      const auto from = Clock::now();
      if (!attract.Frame(dt)) host.Frame(dt);
      stepMs += MsBetween(from, Clock::now());
    };
    if (replaying) {
      if (!virtualClock && renderer.PumpEvents()) return false;
      const float dt = replaying->NextFrameTime();
      step(dt);
      replayedSeconds += dt;
      // A windowed replay keeps the recorded pace.
      if (!virtualClock) std::this_thread::sleep_until(replayStart + std::chrono::duration<double>(replayedSeconds));
    } else if (virtualClock) {
      recorder.BeginFrame(kHeadlessFrameStep);
      step(kHeadlessFrameStep);
    } else {
      if (renderer.PumpEvents()) return false;
      const auto now = Clock::now();
      const float dt = std::chrono::duration<float>(now - last).count();
      recorder.BeginFrame(dt);
      step(dt);
      last = now;
    }
    // A tooling shortcut: the start control is tapped once the first frame has run, so the run
    // begins in the second, as a player's first tap would start it.
    if (opt.autostart && !started && !replaying) {
      started = true;
      Vec2 at;
      if (TapCentreOf(scene, "btn_TapToStart", at)) {
        input.PointerDown(QueuedInput::Source::Script, at);
        input.PointerUp(QueuedInput::Source::Script, at);
      } else {
        LogLine("--autostart: the start control is not on screen");
      }
    }
    if (attractOn && !attract.active()) attract.AfterMainFrame();
    // Its presses reach the next frame, as a player's reach the frame after they see this one.
    if (opt.autoplay) autoplayer.AfterFrame(scene, input);
    if (opt.trace) trace.AfterFrame(scene, host.events());
    const bool stop = LimitReached(opt, scene.time()) || (replaying && replaying->FramesLeft() == 0);
    auto draw = [&] {
      const auto from = Clock::now();
      attract.active() ? attract.Draw() : host.Draw();
      drawMs += MsBetween(from, Clock::now());
    };
    const bool first = scene.time().frameCount == 1;
    if (first) report.frame = Clock::now();
    if (!opt.screenshot.empty()) {
      // Only the frame the run stops on is drawn: it is the one the screenshot keeps.
      if (stop) {
        if (opt.view.size() == 3) FrameView(scene, {opt.view[0], opt.view[1]}, opt.view[2]);
        draw();
        if (!renderer.SavePng(opt.screenshot)) {
          exitCode = 1;
          return false;
        }
        host.Present();
      }
    } else if (virtualClock || replaying) {
      draw();
      host.Present();
    } else {
      draw();
      if (first) report.draw = Clock::now();
      const double cpuBefore = frameTimes ? ThreadCpuMs() : 0;
      host.PresentPaced();  // vsync, sleeping to the target rate, or the browser holds the window's loop
      if (frameTimes) presentCpuMs = ThreadCpuMs() - cpuBefore;
      presentMs = host.pacer().lastPresentSeconds() * 1000;
      sleepMs = host.pacer().lastSleepSeconds() * 1000;
    }
    if (first) {
      report.present = Clock::now();
      if (report.draw == Clock::time_point{}) report.draw = report.present;
      if (opt.startupReport) report.Print();
    }
    if (frameTimes) {
      const double total = MsBetween(frameStart, Clock::now());
      const double workCpuMs = ThreadCpuMs() - cpuStart - presentCpuMs;
      std::fprintf(frameTimes, "%llu\t%.3f\t%.3f\t%.3f\t%.3f\t%.3f\t%.3f\t%.3f\n",
                   static_cast<unsigned long long>(scene.time().frameCount), MsBetween(report.begin, frameStart),
                   total - presentMs - sleepMs, presentMs, sleepMs, stepMs, drawMs, workCpuMs);
    }
    return !stop && !host.services().device->QuitRequested();
  };
  RunFrames(frame, [&] {
    // The window opens where the player left it next time; a tooling run's screen is no window.
    if (WindowPlace place; !virtualClock && renderer.Place(place)) SaveWindowPlace(*host.prefs(), place);
    recorder.Close();
    host.prefs()->Checkpoint();
    if (std::string why; !host.services().audio->FinishRecording(why)) {
      std::fprintf(stderr, "sledrun: %s: %s\n", opt.audioWav.c_str(), why.c_str());
      exitCode = 1;
    }
    if (frameTimes) std::fclose(frameTimes);
    frameTimes = nullptr;
  });
  return exitCode;
}

}  // namespace sledrun
