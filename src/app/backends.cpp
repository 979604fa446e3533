// The backend factory: each service's choice from the options, in the order the libraries start up
// (the window first: the window's input listens to it).
#include "app/backends.h"

#include "app/window_memory.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string_view>

#include "platform/box2d/box2d_world.h"
#include "platform/engine/physics_system.h"
#include "platform/headless/clocked_audio.h"
#include "platform/headless/deferred_audio.h"
#include "platform/headless/null_renderer.h"
#include "platform/headless/recorded_analytics.h"
#include "platform/local/jsonl_analytics.h"
#include "platform/headless/recorded_device.h"
#include "platform/headless/silent_audio.h"
#include "platform/log.h"
#include "platform/openal/openal_audio.h"
#include "platform/sdl/sdl_device.h"
#include "platform/sdl/sdl_fonts.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_renderer.h"
#include "util/workers.h"

namespace sledrun {

std::unique_ptr<PhysicsSystem> AttachBox2DPhysics(Scene& scene) {
  return std::make_unique<PhysicsSystem>(scene, CreateBox2DWorld());
}

std::unique_ptr<Audio> CreateAudio(AudioMode mode, const std::string& wavPath) {
  std::string whyNot;
  std::unique_ptr<Audio> audio;
  // The device waits for the first frame (DeferredAudio); the recorder renders from the first instant.
  if (mode == AudioMode::Device) {
    return std::make_unique<DeferredAudio>([] {
      std::string why;
      std::unique_ptr<Audio> device = OpenDeviceAudio(&why);
      if (!device) LogLine("audio: " + why + "; running silent");
      return device;
    });
  }
  if (mode == AudioMode::Record) audio = OpenRecordingAudio(wavPath, &whyNot);
  if (audio) return audio;
  if (mode != AudioMode::Silent) LogLine("audio: " + whyNot + "; running silent");
  return std::make_unique<SilentAudio>();
}

Backends StoreOnlyBackends(Backend<Preferences> prefs) {
  Backends b;
  b.prefs = std::move(prefs);
  b.input = std::make_unique<QueuedInput>();
  return b;
}

namespace {

// The local file's preparation, told to the game as it asks. The game only hears of readiness at a
// frame boundary, so a worker's timing would otherwise move the login echo and decide which early
// events are dropped; a run on the virtual clock must come out the same every time. Nothing is lost
// by it: the file's worker runs its jobs in order, so the opening still comes before every line, and
// the file is still written off the frame.
class ReadyWhenAskedAnalytics : public Analytics {
 public:
  explicit ReadyWhenAskedAnalytics(std::unique_ptr<Analytics> inner) : inner_(std::move(inner)) {}

  void CheckAndFixDependenciesAsync(std::function<void()> done) override {
    inner_->CheckAndFixDependenciesAsync([] {});
    done();
  }
  void LogEvent(std::string_view name) override { inner_->LogEvent(name); }
  std::string_view EventLogin() const override { return inner_->EventLogin(); }

 private:
  std::unique_ptr<Analytics> inner_;
};

}  // namespace

std::unique_ptr<Analytics> CreateAnalytics(const std::string& dataDir, bool savesNothing, bool virtualClock) {
  if (savesNothing) return std::make_unique<RecordedAnalytics>();
  auto file = std::make_unique<JsonlAnalytics>(dataDir);
  if (virtualClock) return std::make_unique<ReadyWhenAskedAnalytics>(std::move(file));
  return file;
}

bool VirtualClock(const Options& options) { return options.headless || !options.screenshot.empty(); }

namespace {

std::unique_ptr<Renderer> MakeRenderer(const Options& opt, const Preferences& prefs, std::string& why) {
  SdlRendererOptions o;
  o.width = opt.windowWidth;
  o.height = opt.windowHeight;
  if (!opt.screenshot.empty()) {
    // The same renderer a player sees, drawing into an offscreen surface.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    o.vsync = false;
    return SdlRenderer::Create(o, &why);
  }
  if (opt.headless) return std::make_unique<NullRenderer>(Vec2{static_cast<float>(o.width), static_cast<float>(o.height)});
  // A player who asked for a window gets one on a display, never an invisible one.
  o.needDisplay = true;
  // Where the player left it, unless the command line asks for a size.
  if (!opt.windowGiven) o.remembered = LoadWindowPlace(prefs);
  // Without a worker to build the scene beside the renderer's making (the web page), the scene and the
  // first frame's pictures are made before it: a browser's first GL context waits for its GPU process
  // to start, which in a browser just opened is longer than all of them.
  o.contextAtFirstDraw = !kWorkerThreads;
  return SdlRenderer::Create(o, &why);
}

}  // namespace

bool ChooseBackends(const Options& opt, std::unique_ptr<Preferences> prefs, std::vector<ScriptEvent> script,
                    Backends& out, std::unique_ptr<QueuedInput> replayInput, const std::vector<std::string>* languages) {
  std::string why;
  std::unique_ptr<Renderer> renderer = MakeRenderer(opt, *prefs, why);
  if (!renderer) {
    std::fprintf(stderr, "sledrun: no display could be opened (%s); --headless runs without one\n", why.c_str());
    return false;
  }
  // Scripted presses (against the virtual clock, or a window's real time, so that a benchmark needs no
  // robot clicking the window), or the window's own events.
  const bool virtualClock = VirtualClock(opt);
  if (replayInput)
    out.input = std::move(replayInput);
  else if (virtualClock || !opt.input.empty())
    out.input = std::make_unique<ScriptInput>(std::move(script), renderer->ScreenSize());
  else
    out.input = std::make_unique<SdlInput>(static_cast<SdlRenderer&>(*renderer));
  out.input.get()->SetDevKeys(opt.devKeys);
  const AudioMode audioMode = !opt.audioWav.empty() ? AudioMode::Record
                              : virtualClock        ? AudioMode::Silent
                                                    : AudioMode::Device;
  std::unique_ptr<Audio> audio = CreateAudio(audioMode, opt.audioWav);
  if (audioMode == AudioMode::Device && (!opt.record.empty() || !opt.replay.empty()))
    audio = std::make_unique<ClockedAudio>(std::move(audio));
  out.audio = std::move(audio);
  SdlFontsOptions fontOptions;
  fontOptions.drawGlyphs = !opt.headless || !opt.screenshot.empty();
  out.fonts = SdlFonts::Create(fontOptions);
  // A headless run still follows the system language, but opens nothing and quits by itself.
  if (languages)
    out.device = std::make_unique<RecordedDevice>(*languages);
  else if (opt.headless && opt.screenshot.empty())
    out.device = std::make_unique<RecordedDevice>(SdlPreferredLanguages());
  else
    out.device = std::make_unique<SdlDevice>();
  out.houseAdsFill = opt.ads == "fill";
  out.prefs = std::move(prefs);
  out.renderer = std::move(renderer);
  return true;
}

}  // namespace sledrun
