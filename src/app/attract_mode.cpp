// The demonstration's store is a copy of the player's made when it starts: coins it collects, levels
// it finishes and lessons it skips are never written anywhere the player's progress lives.
#include "app/attract_mode.h"

#include "core/globals.h"
#include "core/pref_keys.h"
#include "core/state.h"
#include "platform/engine/event_log.h"
#include "platform/engine/interface_query.h"
#include "platform/engine/scene.h"
#include "platform/engine/step_frame.h"
#include "platform/headless/memory_preferences.h"
#include "platform/headless/recorded_device.h"
#include "platform/headless/silent_audio.h"

namespace sledrun {
namespace {

// A finished demonstration stays on its finish for this long before the main screen returns.
constexpr double kFinishLinger = 2;

bool OnMainScreen(Host& host) {
  Vec2 at;
  return Globals::Of(host.scene()).gameState == State::menu && TapCentreOf(host.scene(), "btn_TapToStart", at);
}

void Emit(Host& host, bool on) {
  EventLog& events = host.events();
  if (!events.enabled()) return;
  EventLog::Line line("attract");
  line.Bool("on", on);
  if (on) line.Int("level", Globals::Of(host.scene()).currentLevelNum);
  events.Emit(line);
}

}  // namespace

AttractMode::~AttractMode() { demo_.reset(); }

void AttractMode::AfterMainFrame() {
  const double now = main_.scene().time().realtimeSinceStartup;
  if (main_.input()->Touched() || !OnMainScreen(main_)) idleSince_ = now;
  if (now - idleSince_ >= kIdleSeconds) Start();
}

void AttractMode::Start() {
  Scene& scene = main_.scene();
  PrefMap copy = main_.prefs()->Snapshot();
  // The lessons would stop a demonstration; its store says they were seen, the player's does not change.
  for (const char* key : {PrefKeys::kTooltipJumpIsShowed, PrefKeys::kTooltipBackflipIsShowed, PrefKeys::kTooltipPlaneIsShowed})
    copy[key] = 1;
  Backends b;
  b.prefs = std::make_unique<MemoryPreferences>(std::move(copy));
  b.renderer = Backend<Renderer>::Lent(main_.renderer());
  b.input = std::make_unique<QueuedInput>();
  // Silent: the main game's forest still plays under it, and a demonstration is a picture.
  b.audio = std::make_unique<SilentAudio>();
  b.fonts = Backend<Fonts>::Lent(scene.services().fonts);
  b.device = std::make_unique<RecordedDevice>(scene.services().device->PreferredLanguages());
  Emit(main_, true);
  demo_ = std::make_unique<Host>(std::move(b));
  demo_->StartGame(Globals::Of(scene).currentLevelNum);
  driver_ = AutoplayDriver();
  finishedAt_ = -1;
  demoStarted_ = false;
}

void AttractMode::Stop() {
  demo_.reset();
  idleSince_ = main_.scene().time().realtimeSinceStartup;
  Emit(main_, false);
}

bool AttractMode::Frame(float dt) {
  if (!demo_) return false;
  QueuedInput& input = *main_.input();
  input.NewFrame(main_.scene().time().realtimeSinceStartup + dt);
  const bool touched = input.Touched();
  // Only what is latched is forgotten: the window's events still to come are the next frames'.
  input.QueuedInput::Reset();
  StepFrame(main_.scene(), nobody_, dt);
  if (touched || main_.services().device->QuitRequested()) {
    Stop();
    return true;
  }
  demo_->Frame(dt);
  driver_.AfterFrame(demo_->scene(), *demo_->input());
  const Globals& g = Globals::Of(demo_->scene());
  const double t = demo_->scene().time().realtimeSinceStartup;
  if (g.gameState == State::game) demoStarted_ = true;
  if (g.gameState == State::finish && finishedAt_ < 0) finishedAt_ = t;
  // The ride is over: it finished a while ago, or its last chance has gone and it is back on its menu.
  if ((finishedAt_ >= 0 && t - finishedAt_ > kFinishLinger) || (demoStarted_ && g.gameState == State::menu)) Stop();
  return true;
}

void AttractMode::Draw() {
  if (demo_) demo_->Draw();
}

}  // namespace sledrun
