// The game binary's start-up as a player and the tools see it: saved progress on disk, a damaged
// store, and the command line's errors.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>

#include "app/open_preferences.h"
#include "app/run_binary.h"

namespace sledrun {
namespace {

using testing::RunSledrun;
using testing::TempDir;

// Runs the built game as a separate process and judges it by exit code, standard output, standard
// error and what it leaves in its data folder. Most tests pass a fresh TempDir through Dir, whose
// single quotes keep a path with spaces one argument, so that runs in a test share saved progress
// but tests do not. State is prepared by an earlier run or by writing the store or a file between
// runs. The codes expected here are 0 for success, 1 for a valid request that failed while
// running, and 2 for a refused command line or input script.
std::string Dir(const TempDir& d) { return "--data-dir '" + d.path.string() + "'"; }

// A count of 2 shows that the second run read what the first had saved, since each start-up adds
// one to SystemCounter.
TEST(StartUpBinary, TwoHeadlessRunsThenPrintPrefs) {
  TempDir data;
  ASSERT_EQ(RunSledrun("--headless --frames 2 " + Dir(data)).exitCode, 0);
  ASSERT_EQ(RunSledrun("--headless --frames 2 " + Dir(data)).exitCode, 0);
  testing::RunResult r = RunSledrun("--print-prefs " + Dir(data));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The tabs and the closing newline are part of the search, so a value such as 20 cannot pass for
  // 2.
  EXPECT_NE(r.out.find("SystemCounter\tint\t2\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("CharacterLocked_0\tint\t0\n"), std::string::npos);
  // Only the shape of the hash is checked, 32 lowercase hex digits. The lock has such a companion
  // key, while PlayerCoins must be printed without one.
  EXPECT_TRUE(std::regex_search(r.out, std::regex("CharacterLocked_0_Hash\tstring\t[0-9a-f]{32}\n")));
  EXPECT_EQ(r.out.find("PlayerCoins_Hash"), std::string::npos);
  for (const char* line : {"SettingsSound\tint\t1\n", "PlayerCoins\tint\t0\n", "CurrentLevel\tint\t0\n",
                           "TooltipJumpIsShowed\tint\t0\n", "TooltipBackflipIsShowed\tint\t0\n",
                           "TooltipPlaneIsShowed\tint\t0\n"})
    EXPECT_NE(r.out.find(line), std::string::npos) << line;
  // One line per key, sorted by key.
  std::vector<std::string> keys;
  std::istringstream in(r.out);
  // The key is the text before the first tab. Sorting is checked on keys alone, so the types and
  // values after them cannot disturb the order.
  for (std::string l; std::getline(in, l);) keys.push_back(l.substr(0, l.find('\t')));
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
}

// The total is written straight into the store between two runs, without the game's own saving
// code. The temporary store is destroyed at the end of its statement, before the next run opens
// the folder. Reading back with a default of -1 tells a stored 0 from a missing key.
TEST(StartUpBinary, AHandEditedCoinTotalReadsAsZeroAtTheNextStartUp) {
  TempDir data;
  ASSERT_EQ(RunSledrun("--headless --frames 1 " + Dir(data)).exitCode, 0);
  OpenPreferences(data.path.string())->SetInt("PlayerCoins", 5000);
  ASSERT_EQ(RunSledrun("--headless --frames 1 " + Dir(data)).exitCode, 0);
  EXPECT_EQ(OpenPreferences(data.path.string())->GetInt("PlayerCoins", -1), 0);
}

TEST(StartUpBinary, AStoreOfRandomBytesIsKeptAsideAndTheGameRuns) {
  TempDir data;
  std::string junk(4096, '\0');
  // The fixed seed gives the same 4096 bytes on every run, so a failure can be repeated.
  std::mt19937 gen(7);
  std::generate(junk.begin(), junk.end(), [&] { return static_cast<char>(gen()); });
  // The unnamed stream is flushed and closed at the end of this statement, so the whole file is on
  // disk before the game starts.
  std::ofstream(data.path / "prefs.sqlite3", std::ios::binary) << junk;

  testing::RunResult r = RunSledrun("--headless --frames 2 " + Dir(data));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Exactly one newline means that the player gets a single line about the damaged store, not a
  // message for each failed access.
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  bool kept = false;
  // Only the start of the name is fixed, so a suffix after it is accepted. The content must equal
  // the junk, which rules out a file that was renamed after being partly overwritten.
  for (const auto& e : std::filesystem::directory_iterator(data.path))
    if (e.path().filename().string().starts_with("prefs.sqlite3.bad") && testing::ReadFile(e.path()) == junk) kept = true;
  EXPECT_TRUE(kept) << "the unreadable file must be kept, byte for byte";
  EXPECT_EQ(OpenPreferences(data.path.string())->GetInt("SystemCounter"), 1) << "a fresh store was started";
}

TEST(StartUpBinary, EventsReportTheFirstStateAsJson) {
  TempDir data;
  testing::RunResult r = RunSledrun("--headless --frames 1 --events " + Dir(data));
  ASSERT_EQ(r.exitCode, 0);
  // The time is matched only as digits and dots because its value is not fixed; the rest of the
  // object, including the order of its fields, must match exactly.
  EXPECT_TRUE(std::regex_search(r.out, std::regex(R"(\{"t":[0-9.]+,"ev":"state","to":"menu"\})"))) << r.out;
}

// One refused command line. The first field becomes part of the test's name, so it must be unique
// and use only letters, digits and underscores; the second is put before the data folder option as
// it stands; the third must occur in the error text.
struct BadArgs {
  const char* what;
  const char* args;
  const char* mentions;
};

class StartUpBadCommandLine : public ::testing::TestWithParam<BadArgs> {};

// The folder is still empty afterwards, which shows that the arguments are checked before a store
// or a lock file is created in it.
TEST_P(StartUpBadCommandLine, ExitsWithCodeTwoAndAClearMessage) {
  TempDir data;
  testing::RunResult r = RunSledrun(std::string(GetParam().args) + " " + Dir(data));
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find(GetParam().mentions), std::string::npos) << r.err;
  EXPECT_LT(r.err.size(), 200u) << "a readable message";
  EXPECT_TRUE(r.out.empty());
  EXPECT_TRUE(std::filesystem::is_empty(data.path)) << "nothing was started";
}

// Some cases depend on their exact text. A bare --seconds is followed by --data-dir, which must
// not be taken as its value. 1e400 is beyond the range of a double, and 9223372036854775808 is
// 2^63, one more than a signed 64-bit integer holds. For an infinite time the message must contain
// 1000000 rather than just the option's name.
INSTANTIATE_TEST_SUITE_P(Cases, StartUpBadCommandLine,
                         ::testing::Values(BadArgs{"unknown_option", "--bogus", "--bogus"},
                                           BadArgs{"frames_not_a_number", "--frames abc", "--frames"},
                                           BadArgs{"negative_frames", "--frames -3", "--frames"},
                                           BadArgs{"seconds_without_a_value", "--seconds", "--seconds"},
                                           BadArgs{"stray_argument", "extra", "extra"},
                                           BadArgs{"level_past_the_last", "--level 1000000", "--level"},
                                           BadArgs{"window_without_a_height", "--window 800", "--window"},
                                           BadArgs{"window_too_small", "--window 100x100", "--window"},
                                           BadArgs{"seconds_nan", "--headless --seconds nan", "--seconds"},
                                           BadArgs{"seconds_infinite", "--headless --seconds inf", "1000000"},
                                           BadArgs{"seconds_past_the_largest", "--headless --seconds 1e400", "--seconds"},
                                           BadArgs{"frames_past_the_largest", "--headless --frames 9223372036854775808",
                                                   "--frames"},
                                           BadArgs{"frames_not_whole", "--headless --frames 2.5", "--frames"},
                                           BadArgs{"empty_screenshot", "--screenshot ''", "--screenshot"},
                                           BadArgs{"empty_audio_wav", "--headless --audio-wav ''", "--audio-wav"},
                                           BadArgs{"view_without_screenshot", "--headless --view 1 2 3", "--view"},
                                           BadArgs{"view_height_nan", "--screenshot x.png --view 1 2 nan", "--view"},
                                           BadArgs{"view_height_zero", "--screenshot x.png --view 1 2 0", "--view"},
                                           BadArgs{"view_height_negative", "--screenshot x.png --view 1 2 -4", "--view"},
                                           BadArgs{"view_point_infinite", "--screenshot x.png --view inf 2 4", "--view"}),
                         [](const auto& info) { return std::string(info.param.what); });

// The empty folder must be refused before the player's own folder would be taken for it; this case
// has no folder of its own to look at.
TEST(StartUpBinary, AnEmptyDataFolderIsRefused) {
  testing::RunResult r = RunSledrun("--headless --frames 1 --data-dir ''");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("--data-dir"), std::string::npos) << r.err;
}

// A picture or a recording that cannot be written is a failed run, with the reason.
TEST(StartUpBinary, AnOutputThatCannotBeWrittenEndsTheRunWithItsReason) {
  // On Linux /dev/full can be opened, but writes to it fail with ENOSPC. The run therefore has to
  // notice errors from writing, not only from opening, and pass on the system's text for them. The
  // exit code is 1 because the command line itself was valid.
  for (const char* output : {"--screenshot /dev/full", "--headless --frames 30 --audio-wav /dev/full"}) {
    SCOPED_TRACE(output);
    TempDir data;
    testing::RunResult r = RunSledrun(std::string(output) + " " + Dir(data));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("/dev/full"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("No space left on device"), std::string::npos) << r.err;
  }
}

TEST(StartUpBinary, AHugeScriptLineIsQuotedShortlyAndAByteOrderMarkIsAccepted) {
  TempDir data;
  const auto huge = data.path / "huge.txt";
  // 4 << 20 is 4194304, so the malformed line is over four million characters long, yet the whole
  // error output has to stay under 300.
  std::ofstream(huge) << std::string(4 << 20, '7') << "x down\n";
  testing::RunResult r = RunSledrun("--headless --input '" + huge.string() + "' " + Dir(data));
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_LT(r.err.size(), 300u);
  const auto marked = data.path / "marked.txt";
  // The literal is split after the byte order mark because a hex escape takes in every hex digit
  // that follows: joined up, \xBF would swallow the 0 of 0.1.
  std::ofstream(marked) << "\xEF\xBB\xBF" "0.1 down\n0.2 up\n";
  r = RunSledrun("--headless --frames 30 --input '" + marked.string() + "' " + Dir(data));
  EXPECT_EQ(r.exitCode, 0) << r.err;
}

// A recording renders offline: the desktop's sound server (here a socket standing in for it, where
// the sound library is told to look) hears nothing from the run.
TEST(StartUpBinary, ARecordedRunAsksNoSoundServer) {
  TempDir data;
  const std::string socketPath = (data.path / "sound-server").string();
  // The socket is non-blocking so that accept below returns at once when nobody has connected,
  // instead of hanging the test.
  int server = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  ASSERT_GE(server, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The path must be strictly shorter than the fixed array, as strcpy also writes the terminating
  // zero.
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, socketPath.c_str());
  ASSERT_EQ(bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // Once the socket listens, the kernel queues connections by itself. A client that came and went
  // during the run would still be waiting for accept afterwards, so no thread has to serve the
  // socket meanwhile.
  ASSERT_EQ(listen(server, 8), 0);
  testing::RunResult r = RunSledrun("--headless --frames 30 --audio-wav '" + (data.path / "mix.wav").string() + "' " +
                                        Dir(data),
                                    "PULSE_SERVER=unix:" + socketPath);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // A negative result means that the queue is empty; a connection would give a descriptor of 0 or
  // more.
  EXPECT_LT(accept(server, nullptr, nullptr), 0) << "the run connected to the sound server";
  close(server);
}

TEST(StartUpBinary, HelpAndVersionExitCleanly) {
  testing::RunResult help = RunSledrun("--help");
  EXPECT_EQ(help.exitCode, 0);
  for (const char* option : {"--data-dir", "--dev-keys"}) EXPECT_NE(help.out.find(option), std::string::npos) << option;
  EXPECT_NE(help.out.find("runs until the game quits or is stopped"), std::string::npos) << help.out;
  testing::RunResult version = RunSledrun("--version");
  EXPECT_EQ(version.exitCode, 0);
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test.
  EXPECT_EQ(version.out.rfind("sledrun ", 0), 0u);
}

// Where no display can be opened, a player who asked for a window is told so at once, in one line,
// whether SDL fell back to its offscreen driver by itself or was set to the dummy one.
TEST(StartUpBinary, WithoutADisplayAWindowedRunSaysSoAndStops) {
  for (const char* driver : {"", "dummy", "offscreen"}) {
    SCOPED_TRACE(std::string("driver '") + driver + "'");
    TempDir data;
    // The large frame count makes a run that wrongly carries on without a display a long one,
    // rather than one that soon ends with success.
    const testing::RunResult r =
        RunSledrun("--frames 100000 " + Dir(data), std::string("DISPLAY= WAYLAND_DISPLAY= SDL_VIDEODRIVER=") + driver);
    EXPECT_EQ(r.exitCode, 1);
    const size_t at = r.err.find("sledrun: no display could be opened (");
    ASSERT_NE(at, std::string::npos) << r.err;
    // Only the game's own line is cut out, since other text may surround it in the error output.
    // If no newline follows, the length becomes huge and substr stops at the end of the text.
    const std::string line = r.err.substr(at, r.err.find('\n', at) - at);
    EXPECT_NE(line.find("--headless runs without one"), std::string::npos) << line;
    EXPECT_TRUE(r.out.empty());
  }
}

// On a display (a virtual X server here) the window opens and the game runs.
TEST(StartUpBinary, OnADisplayTheWindowOpensAndTheGameRuns) {
  // The shell's lookup returns non-zero when the tool is absent, and the test is then skipped
  // rather than failed.
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  TempDir data;
  // The 480x800 window fits the 1024x1024 virtual screen. The -a switch picks a free server
  // number, so parallel runs do not clash, and OpenAL Soft's null driver removes the need for a
  // sound device.
  const testing::RunResult r =
      RunSledrun("--frames 20 --window 480x800 --events " + Dir(data), "SDL_VIDEODRIVER=x11 ALSOFT_DRIVERS=null",
                 "xvfb-run -a -s '-screen 0 1024x1024x24'");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("\"ev\":\"state\",\"to\":\"menu\""), std::string::npos) << r.out;
}

// --level plays a level in this process only: the saved progress is the same after the run.
TEST(StartUpBinary, ALevelChosenOnTheCommandLineSavesNothing) {
  TempDir data;
  ASSERT_EQ(RunSledrun("--headless --frames 2 " + Dir(data)).exitCode, 0);
  testing::LessonsLearned(data.path);
  // The snapshot comes after both preparing steps, so whatever they wrote counts as the state
  // before the run.
  const std::string before = RunSledrun("--print-prefs " + Dir(data)).out;
  // Level 0 with no input: the rider runs into the lesson's stone and the crash saves its coins.
  const testing::RunResult r = RunSledrun("--headless --level 0 --autostart --seconds 20 --events " + Dir(data));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Without a crash there would have been no coins to save, and the comparison below would prove
  // little.
  ASSERT_NE(r.out.find("\"ev\":\"crash\""), std::string::npos) << "the run should crash";
  // The whole printout is compared, so even SystemCounter, which an ordinary start-up raises, has
  // to stay as it was.
  EXPECT_EQ(RunSledrun("--print-prefs " + Dir(data)).out, before);
}

}  // namespace
}  // namespace sledrun
