// RunApp: parses the command line, plugs in the backends, builds the scene and runs the frame loop.
#include "app/app.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/dump_level.h"
#include "app/options.h"
#include "app/rider_trace.h"
#include "content/game_scene.h"
#include "core/globals.h"
#include "platform/box2d/box2d_world.h"
#include "platform/engine/event_log.h"
#include "platform/engine/physics_system.h"
#include "platform/engine/scene.h"
#include "platform/engine/step_frame.h"
#include "platform/headless/null_renderer.h"
#include "platform/headless/recorded_device.h"
#include "platform/headless/script_input.h"
#include "platform/engine/interface_query.h"
#include "platform/log.h"
#include "platform/engine/camera.h"
#include "platform/openal/create_audio.h"
#include "platform/sdl/sdl_device.h"
#include "platform/sdl/sdl_fonts.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_paths.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sqlite/open_preferences.h"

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

std::unique_ptr<Renderer> MakeRenderer(const Options& opt, bool& ok) {
  ok = true;
  if (!opt.screenshot.empty()) {
    // The same renderer a player sees, drawing into an offscreen surface.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SdlRendererOptions o;
    o.vsync = false;
    o.pace = false;
    auto r = SdlRenderer::Create(o);
    if (!r) ok = false;
    return r;
  }
  if (opt.headless) return std::make_unique<NullRenderer>();
  auto r = SdlRenderer::Create({});
  if (!r) ok = false;
  return r;
}

// Places the main camera for an overview picture; the game's own camera logic has already run.
void FrameView(Scene& scene, const std::vector<float>& view) {
  Camera* camera = Camera::Main(scene);
  if (!camera) return;
  camera->gameObject().SetPosition({view[0], view[1], camera->gameObject().position().z});
  camera->orthographicSize = view[2];
  // The sky hangs under the camera at the size of its view; the controller sized it for the old view.
  if (Object* sky = camera->gameObject().FindChild("BackgroundGradient"))
    sky->SetLocalScale({2 * view[2] * camera->aspect() + 0.1f, 2 * view[2] + 0.1f, 1});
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

  std::string dataDir = opt.dataDir.empty() ? DefaultDataDir() : opt.dataDir;
  const bool virtualClock = opt.headless || !opt.screenshot.empty();
  ScriptParse script;
  if (!opt.input.empty()) {
    script = LoadInputScript(opt.input);
    if (!script.ok()) {
      std::fprintf(stderr, "sledrun: %s:%d: %s\n", opt.input.c_str(), script.errorLine, script.error.c_str());
      return 2;
    }
  }

  std::unique_ptr<Preferences> prefs = OpenPreferences(dataDir.empty() ? "." : dataDir);
  if (opt.printPrefs) return PrintPrefs(*prefs);

  bool rendererOk = false;
  std::unique_ptr<Renderer> renderer = MakeRenderer(opt, rendererOk);
  if (!rendererOk) {
    std::fputs("sledrun: no window could be opened here; --headless runs without one\n", stderr);
    return 1;
  }

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  // Scripted presses against the virtual clock, or the window's own events.
  std::unique_ptr<QueuedInput> input;
  ScriptInput* scriptInput = nullptr;
  if (virtualClock) {
    auto s = std::make_unique<ScriptInput>(std::move(script.events), renderer->ScreenSize());
    scriptInput = s.get();
    input = std::move(s);
  } else {
    input = std::make_unique<SdlInput>(static_cast<SdlRenderer&>(*renderer));
  }
  input->SetDevKeys(opt.devKeys);

  // Every service outlives the scene, so components may let go of them in their destructors.
  const AudioMode audioMode = !opt.audioWav.empty() ? AudioMode::Record
                              : virtualClock        ? AudioMode::Silent
                                                    : AudioMode::Device;
  std::unique_ptr<Audio> audio = CreateAudio(audioMode, opt.audioWav);
  SdlFontsOptions fontOptions;
  fontOptions.drawGlyphs = !opt.headless || !opt.screenshot.empty();
  std::unique_ptr<SdlFonts> fonts = SdlFonts::Create(fontOptions);
  // A headless run still follows the system language, but opens nothing and quits by itself.
  std::unique_ptr<Device> device;
  if (opt.headless && opt.screenshot.empty())
    device = std::make_unique<RecordedDevice>(SdlPreferredLanguages());
  else
    device = std::make_unique<SdlDevice>();
  Services services;
  services.input = input.get();
  services.prefs = prefs.get();
  services.audio = audio.get();
  services.renderer = renderer.get();
  services.fonts = fonts.get();
  services.device = device.get();
  Scene scene(services);
  EventLog events(opt.events ? stdout : nullptr, &scene.time());
  scene.services().events = &events;
  std::unique_ptr<PhysicsSystem> physics = AttachBox2DPhysics(scene);
  // Scripted taps find their element on the interface as it stands when they are due.
  if (scriptInput)
    scriptInput->SetLocate([&scene](std::string_view name, Vec2& at) { return TapCentreOf(scene, name, at); });

  BuildGameScene(scene);
  // The start-up has loaded the saved level; --level only changes what this process shows.
  if (opt.level) Globals::Of(scene).currentLevelNum = *opt.level;
  // Start-up is where a long frame cannot be seen: fold the store's journal now.
  prefs->Checkpoint();

  RiderTrace trace;
  bool started = false;
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  while (!g_quit) {
    if (virtualClock) {
      StepFrame(scene, *input, kHeadlessFrameStep);
    } else {
      if (renderer->PumpEvents()) break;
      const auto now = Clock::now();
      StepFrame(scene, *input, std::chrono::duration<float>(now - last).count());
      last = now;
    }
    // A tooling shortcut: the start control is tapped once the first frame has run, so the run
    // begins in the second, as a player's first tap would start it.
    if (opt.autostart && !started) {
      started = true;
      Vec2 at;
      if (TapCentreOf(scene, "btn_TapToStart", at)) {
        input->PointerDown(QueuedInput::Source::Script, at);
        input->PointerUp(QueuedInput::Source::Script, at);
      } else {
        LogLine("--autostart: the start control is not on screen");
      }
    }
    if (opt.trace) trace.AfterFrame(scene, events);
    const bool stop = LimitReached(opt, scene.time());
    if (!opt.screenshot.empty()) {
      // Only the frame the run stops on is drawn: it is the one the screenshot keeps.
      if (stop) {
        if (opt.view.size() == 3) FrameView(scene, opt.view);
        renderer->Draw(scene);
        if (!renderer->SavePng(opt.screenshot)) return 1;
        renderer->Present();
      }
    } else if (!virtualClock) {
      renderer->Render(scene);  // Present paces the loop (vsync, or sleeping to the target rate)
    } else {
      renderer->Render(scene);
    }
    if (stop || device->QuitRequested()) break;
  }
  prefs->Checkpoint();
  return 0;
}

}  // namespace sledrun
