// The backend factory: which service each kind of run is given, so that a headless run draws, hears and
// opens nothing, a screenshot is drawn by the renderer a player sees, and a window reads its own events.
#include "app/backends.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <optional>
#include <thread>

#include "platform/analytics.h"

#include "platform/headless/memory_preferences.h"
#include "platform/headless/null_renderer.h"
#include "platform/headless/recorded_device.h"
#include "platform/headless/script_input.h"
#include "platform/headless/silent_audio.h"
#include "platform/sdl/sdl_device.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sqlite/temp_folder.h"

namespace sledrun {
namespace {

struct BackendCase {
  const char* what;
  std::vector<std::string> args;
  bool recordsWav;                   // --audio-wav into a fresh folder
  bool drawsPixels;                  // the SDL renderer rather than the one that draws nothing
  bool scripted;                     // presses from the script, not from a window
  std::optional<bool> silent;        // the silent clock; unset where it depends on the machine's sound card
  bool recordedDevice;               // addresses and quits written down, not acted on
  bool glyphs;                       // texts rasterised, not only measured
};

class ChosenBackends : public ::testing::TestWithParam<BackendCase> {};

TEST_P(ChosenBackends, FollowTheCommandLine) {
  const BackendCase& c = GetParam();
  test::TempFolder folder;
  std::vector<std::string> args = c.args;
  if (c.recordsWav) args.insert(args.end(), {"--audio-wav", (folder.Path() / "run.wav").string()});
  ParseResult parsed = ParseOptions(args);
  ASSERT_FALSE(parsed.exitCode) << parsed.message;
  Backends b;
  ASSERT_TRUE(ChooseBackends(parsed.options, std::make_unique<MemoryPreferences>(), {}, b));
  ASSERT_NE(b.prefs.get(), nullptr);
  EXPECT_EQ(dynamic_cast<SdlRenderer*>(b.renderer.get()) != nullptr, c.drawsPixels);
  EXPECT_EQ(dynamic_cast<NullRenderer*>(b.renderer.get()) != nullptr, !c.drawsPixels);
  EXPECT_EQ(dynamic_cast<ScriptInput*>(b.input.get()) != nullptr, c.scripted);
  EXPECT_EQ(dynamic_cast<SdlInput*>(b.input.get()) != nullptr, !c.scripted);
  ASSERT_NE(b.audio.get(), nullptr);
  if (c.silent) {
    EXPECT_EQ(dynamic_cast<SilentAudio*>(b.audio.get()) != nullptr, *c.silent);
  }
  EXPECT_EQ(dynamic_cast<RecordedDevice*>(b.device.get()) != nullptr, c.recordedDevice);
  EXPECT_EQ(dynamic_cast<SdlDevice*>(b.device.get()) != nullptr, !c.recordedDevice);
  ASSERT_NE(b.fonts.get(), nullptr);
  EXPECT_EQ(b.fonts.get()->Rasterise("A", FontStyle::Normal, 16).has_value(), c.glyphs);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ChosenBackends,
    ::testing::Values(BackendCase{"headless", {"--headless"}, false, false, true, true, true, false},
                      BackendCase{"headless_recording", {"--headless"}, true, false, true, false, true, false},
                      BackendCase{"screenshot", {"--headless", "--screenshot", "shot.png"}, false, true, true, true,
                                  false, true},
                      BackendCase{"screenshot_alone", {"--screenshot", "shot.png"}, false, true, true, true, false, true}),
    [](const auto& info) { return std::string(info.param.what); });

// The tests run on SDL's offscreen driver, the one SDL falls back to by itself where there is no
// display: a window there would never be seen, so it is refused. (A window on a display is opened by
// the binary test under a virtual X server.)
TEST(ChosenBackends, AWindowWithoutADisplayIsRefused) {
  ParseResult parsed = ParseOptions({});
  ASSERT_FALSE(parsed.exitCode) << parsed.message;
  Backends b;
  EXPECT_FALSE(ChooseBackends(parsed.options, std::make_unique<MemoryPreferences>(), {}, b));
  EXPECT_EQ(b.renderer.get(), nullptr);
}

// The analytics file's worker held in its opening, as a stalled disk holds it (a named pipe that nobody
// reads yet). A run on the virtual clock hears that the service is ready as it asks, so when its login
// echo comes and which early events are kept never depend on the worker; a run in real time hears it
// from the worker. Either way every event reaches the file, in order, once the worker gets there.
TEST(ChosenBackends, TheAnalyticsFileIsReadyAsAskedOnTheVirtualClockAndKeepsEveryEventInOrder) {
  struct Case {
    bool virtualClock;
    bool readyWhileHeld;
  };
  for (const Case c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.virtualClock ? "virtual clock" : "real time");
    test::TempFolder folder;
    const std::string file = (folder.Path() / "analytics.jsonl").string();
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    std::unique_ptr<Analytics> analytics = CreateAnalytics(folder.Path().string(), false, c.virtualClock);
    std::atomic<bool> ready{false};
    analytics->CheckAndFixDependenciesAsync([&] {
      analytics->LogEvent(analytics->EventLogin());
      ready = true;
    });
    EXPECT_EQ(ready.load(), c.readyWhileHeld);
    // A reader lets the worker's opening through.
    const int reader = open(file.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    while (!ready) std::this_thread::yield();
    analytics->LogEvent("event_end_level_1");
    analytics.reset();  // writes what is left and closes the file
    std::string text;
    char buf[256];
    for (ssize_t n; (n = read(reader, buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
    close(reader);
    const size_t login = text.find("\"event\": \"login\"");
    const size_t end = text.find("\"event\": \"event_end_level_1\"");
    ASSERT_NE(login, std::string::npos) << text;
    ASSERT_NE(end, std::string::npos) << text;
    EXPECT_LT(login, end) << text;
  }
}

}  // namespace
}  // namespace sledrun
