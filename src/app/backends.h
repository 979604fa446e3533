// The backends one run of the game is played on, and the factory that picks them from the command line.
// Every fallback (no sound device, a recorder that cannot write) is decided here and logged once.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/options.h"
#include "platform/ads.h"
#include "platform/analytics.h"
#include "platform/audio.h"
#include "platform/device.h"
#include "platform/fonts.h"
#include "platform/headless/script_input.h"
#include "platform/input.h"
#include "platform/preferences.h"
#include "platform/rendering.h"

namespace sledrun {

class PhysicsSystem;
class Scene;

// One service of a host: owned by it, or lent by a caller that keeps it alive longer than the host (a
// test's store across two start-ups, a screen several worlds draw on). Empty: the scene has none.
template <class T>
class Backend {
 public:
  Backend() = default;
  template <class U>
  Backend(std::unique_ptr<U> owned) : owned_(std::move(owned)), get_(owned_.get()) {}
  static Backend Lent(T* service) {
    Backend b;
    b.get_ = service;
    return b;
  }
  T* get() const { return get_; }

 private:
  std::unique_ptr<T> owned_;
  T* get_ = nullptr;
};

struct Backends {
  Backend<Preferences> prefs;
  Backend<Renderer> renderer;
  Backend<QueuedInput> input;
  Backend<Audio> audio;
  Backend<Fonts> fonts;
  Backend<Device> device;
  Backend<Analytics> analytics;
  // A network's advertisement provider; empty: the host plays the game's own house advertisement,
  // which loads when houseAdsFill is set.
  Backend<Ads> ads;
  bool houseAdsFill = true;
};

// What building a level and stepping it needs: the store and an idle pointer; nothing is drawn or heard.
Backends StoreOnlyBackends(Backend<Preferences> prefs);

enum class AudioMode {
  Device,  // the default sound device, silent when there is none
  Silent,  // no sound, voices keep time (headless runs)
  Record,  // the real mix rendered into a WAV file, silent when that cannot be done
};

// A Box2D world serving scene (its physics service and stepper) until the result is destroyed. Destroy
// it before the scene (declare it after the scene), never after.
std::unique_ptr<PhysicsSystem> AttachBox2DPhysics(Scene& scene);

// Never null: a device or a recorder that cannot be had falls back to the silent clock, with one log line.
// The device opens only when the host says the first frame is on screen (Audio::OpenDevice); until
// then its voices keep time on the clock.
std::unique_ptr<Audio> CreateAudio(AudioMode mode, const std::string& wavPath = {});

// The game's backends for the command line, on the store already opened: a window, or for --headless a
// screen that draws nothing, or for --screenshot the window's renderer drawing offscreen; the window's
// input or, on the virtual clock, the script's presses; a sound device, the silent clock or the WAV
// recorder; fonts that draw or (headless) only measure; the system's device, or a recorded one that
// opens nothing. False, with one line on stderr, when no window can be opened: a player who asked for
// a window is told so rather than handed an invisible game.
// With replayInput, that input replaces the script's or the window's, and the device answers with
// languages instead of the system's. A run that records or replays hears its sound device through
// the game's clock (ClockedAudio), so that what the game sees of its voices is the same everywhere.
bool ChooseBackends(const Options& options, std::unique_ptr<Preferences> prefs, std::vector<ScriptEvent> script,
                    Backends& out, std::unique_ptr<QueuedInput> replayInput = nullptr,
                    const std::vector<std::string>* languages = nullptr);

// The analytics log of a run on the store in dataDir: JSON lines in that folder, or, for a run that
// saves nothing (--level), kept in memory. On the virtual clock the file's preparation is reported
// ready as soon as it is asked for, so its worker's timing never shows in the run.
std::unique_ptr<Analytics> CreateAnalytics(const std::string& dataDir, bool savesNothing, bool virtualClock);

// Whether the options run on the virtual clock (fixed frames, scripted input) rather than real time.
bool VirtualClock(const Options& options);

}  // namespace sledrun
