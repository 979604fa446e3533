// Replays: the file read back as written, its mistakes named by line, and the game binary reproducing
// a recorded run's events exactly (across a crash, a second chance and a finish, and from a window).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "app/replay.h"
#include "app/run_binary.h"

namespace sledrun {
namespace {

using testing::ReadFile;
using testing::RunSledrun;
using testing::TempDir;

// Single quotes make the path one shell word, because RunSledrun joins its arguments into a
// command line for the shell. The path itself must hold no single quote.
std::string Quote(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

// Binary mode writes the newlines unchanged, and the temporary stream closes at the end of the
// statement, so the file is complete before the game binary is started on it.
void Write(const std::filesystem::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

const std::string kHeader = std::string("sledrun replay 1\nversion ") + SLEDRUN_VERSION +
                            "\nlevel 3\nrider 0\ndevkeys 0\nscreen 1280 720\nlang ru_RU ru\nframes\n";

TEST(ReplayFile, WhatTheWriterWritesTheParserReadsBack) {
  TempDir dir;
  ReplayHeader h;
  h.version = SLEDRUN_VERSION;
  h.level = 7;
  h.charID = 2;
  h.devKeys = true;
  h.screen = {390, 844};
  h.languages = {"ru_RU", "ru"};
  // One preference of each type. The string holds a tab, a newline and a backslash: fields are
  // separated by tabs and records by newlines, so an unescaped value would break its own record
  // apart.
  h.prefs = {{"CoinsArray", std::string("1\t0\n1\\")}, {"PlayerCoins", 12}, {"Volume", 0.1f}};
  ReplayWriter w;
  ASSERT_TRUE(w.Open((dir.path / "r").string(), h, nullptr));
  using E = QueuedInput::Event;
  using K = QueuedInput::Kind;
  using S = QueuedInput::Source;
  // The empty first frame must survive as a frame of its own, or the later ones would shift. "Left
  // Shift" has a space in it, so a parser that stopped at the first blank would return only
  // "Left".
  const std::vector<std::vector<E>> frames = {
      {}, {{K::Down, S::Touch, {1.5f, 2.25f}, {}}, {K::Move, S::Mouse, {0.1f, 700}, {}}}, {{K::Key, S::Mouse, {}, "Left Shift"}, {K::Back, S::Mouse, {}, {}}, {K::Up, S::Autoplayer, {3, 4}, {}}}};
  // None of these is a short decimal in binary, so the text must carry enough digits to give back
  // the identical float; a rounded step would change the replayed simulation.
  const float dts[] = {1.0f / 120, 0.016666668f, 0.1f};
  for (size_t i = 0; i < frames.size(); ++i) {
    // The step comes first and its events after it, since an event belongs to the frame last
    // begun; the parser refuses one that precedes any frame.
    w.BeginFrame(dts[i]);
    w.Latched(frames[i]);
  }
  // Closed before loading, so that nothing of the last frame is still waiting in a buffer.
  w.Close();
  const ReplayParse p = LoadReplay((dir.path / "r").string());
  ASSERT_TRUE(p.ok()) << p.errorLine << ": " << p.error;
  const ReplayHeader& r = p.replay.header;
  EXPECT_EQ(r.version, h.version);
  EXPECT_EQ(r.level, 7);
  EXPECT_EQ(r.charID, 2);
  EXPECT_TRUE(r.devKeys);
  EXPECT_EQ(r.screen.x, 390);
  EXPECT_EQ(r.languages, h.languages);
  EXPECT_EQ(r.prefs, h.prefs);
  // Fatal, because the loop below indexes the parsed frames by the written ones' count; the event
  // count is checked the same way inside it.
  ASSERT_EQ(p.replay.frames.size(), frames.size());
  for (size_t i = 0; i < frames.size(); ++i) {
    EXPECT_EQ(p.replay.frames[i].dt, dts[i]) << i;  // bit for bit
    ASSERT_EQ(p.replay.frames[i].events.size(), frames[i].size()) << i;
    for (size_t k = 0; k < frames[i].size(); ++k) {
      const E& a = p.replay.frames[i].events[k];
      const E& b = frames[i][k];
      EXPECT_EQ(a.kind, b.kind);
      // The source is compared for presses and releases only, so for moves, keys and Back the test
      // does not require the file to preserve it.
      if (b.kind == K::Down || b.kind == K::Up) { EXPECT_EQ(a.source, b.source); }
      EXPECT_EQ(a.position.x, b.position.x);
      EXPECT_EQ(a.position.y, b.position.y);
      EXPECT_EQ(a.key, b.key);
    }
  }
}

// The name becomes part of the test's name, so it may hold only letters and digits and must not
// repeat. The line counts from 1, and says is a fragment the error has to contain, not the whole
// message.
struct BadReplay {
  const char* name;
  std::string text;
  int line;
  const char* says;
};

class ReplayFileRefuses : public ::testing::TestWithParam<BadReplay> {};

TEST_P(ReplayFileRefuses, NamingTheLine) {
  const ReplayParse p = ParseReplay(GetParam().text);
  EXPECT_FALSE(p.ok());
  EXPECT_EQ(p.errorLine, GetParam().line);
  EXPECT_NE(p.error.find(GetParam().says), std::string::npos) << p.error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplayFileRefuses,
    ::testing::Values(BadReplay{"NotAReplay", "frame 1\n", 1, "not a sledrun replay"},
                      BadReplay{"NoFramesLine", "sledrun replay 1\nversion 1\nscreen 10 10\n", 3, "never ends"},
                      BadReplay{"NoScreen", "sledrun replay 1\nversion 1\nframes\n", 3, "no screen"},
                      BadReplay{"EventBeforeFrame", kHeader + "down 8 1 1\n", 9, "before the first frame"},
                      BadReplay{"NegativeFrame", kHeader + "f -0.1\n", 9, "'f <seconds>'"},
                      BadReplay{"UnknownSource", kHeader + "f 0.01\ndown 3 1 1\n", 10, "source"},
                      BadReplay{"UpWithoutPosition", kHeader + "f 0.01\nup 8\n", 10, "position"},
                      BadReplay{"UnknownRecord", kHeader + "f 0.01\njump\n", 10, "unknown record"},
                      BadReplay{"BadPrefType", "sledrun replay 1\npref\tdouble\tk\t1\n", 2, "int, float or string"},
                      BadReplay{"BadPrefInt", "sledrun replay 1\npref\tint\tk\tx\n", 2, "no integer"}),
    [](const auto& info) { return std::string(info.param.name); });

// A store of a player who has seen the lessons, for rides that do not stop at them.
struct RecordedRun {
  // Declared first because members are initialised in order and replay is built from dir.path. The
  // folder, with the recording in it, lasts as long as this object.
  TempDir dir;
  std::filesystem::path replay = dir.path / "run.replay";
  std::string events;
};

// The autoplayer rides level 5; the crash key throws it off past the second-chance line at 12 s, it
// takes the second chance and finishes, then rides level 6 until it crashes there.
void RecordLevel5(RecordedRun& run) {
  testing::LessonsLearned(run.dir.path);
  std::ofstream(run.dir.path / "crash") << "12 key R\n";
  // The events go to standard output, which is kept for comparison, while the recording goes to
  // its own file. A replay has to be given the same --events and --trace to print comparable text.
  const testing::RunResult r = RunSledrun("--headless --autoplay --dev-keys --events --trace --level 5 --seconds 45 --data-dir " +
                                          Quote(run.dir.path) + " --input " + Quote(run.dir.path / "crash") +
                                          " --record " + Quote(run.replay));
  // A fatal assertion returns from this helper only, not from the test that called it; the events
  // then stay empty.
  ASSERT_EQ(r.exitCode, 0) << r.err;
  run.events = r.out;
}

TEST(ReplayBinary, ReproducesTheEventsOfARunAcrossACrashASecondChanceAndAFinish) {
  RecordedRun run;
  RecordLevel5(run);
  // Guards the comparison below: two equal outputs would prove little if the ride had never
  // crashed, continued, jumped or finished.
  for (const char* needed : {"\"ev\":\"crash\"", "SecondChanceContinueCoroutine", "\"ev\":\"finish\"", "\"ev\":\"jump\""})
    ASSERT_NE(run.events.find(needed), std::string::npos) << needed;
  // No level, script, store or --dev-keys is passed; the recording has to supply what the run
  // depended on.
  const testing::RunResult replay = RunSledrun("--headless --events --trace --replay " + Quote(run.replay));
  ASSERT_EQ(replay.exitCode, 0) << replay.err;
  // The whole text is compared, and the trace puts the rider's position and speed in it, so a
  // drift shows even where no other event differs.
  EXPECT_EQ(replay.out, run.events);
}

TEST(ReplayBinary, OneByteEditedInAnInputLineRidesADifferentRun) {
  RecordedRun run;
  RecordLevel5(run);
  std::string text = ReadFile(run.replay);
  // The crash key's line: with another key the rider is not thrown off at 12 s.
  const size_t at = text.find("\nkey R\n");
  ASSERT_NE(at, std::string::npos);
  // Counting from the newline at offset 0, "key" takes 1 to 3, the space 4 and the R 5. The file
  // keeps its length and remains a valid replay, hence the exit code 0 expected below.
  text[at + 5] = 'T';
  Write(run.replay, text);
  const testing::RunResult replay = RunSledrun("--headless --events --trace --replay " + Quote(run.replay));
  ASSERT_EQ(replay.exitCode, 0) << replay.err;
  // The counterpart of the test above: the output follows the recorded input, so equality there is
  // not a matter of course.
  EXPECT_NE(replay.out, run.events);
}

TEST(ReplayBinary, AReplayOfAnotherVersionIsRefusedWithExitCode2) {
  TempDir dir;
  const auto file = dir.path / "old.replay";
  Write(file, "sledrun replay 1\nversion 0.0.1\nlevel -\nscreen 1280 720\nframes\nf 0.01\n");
  const testing::RunResult r = RunSledrun("--headless --events --replay " + Quote(file));
  EXPECT_EQ(r.exitCode, 2);
  // With --events on, an empty standard output shows that the replay was refused before any event
  // was printed.
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("recorded by sledrun 0.0.1"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(std::string("this is sledrun ") + SLEDRUN_VERSION), std::string::npos) << r.err;
}

TEST(ReplayBinary, AReplayBringsItsOwnLevelAndInput) {
  TempDir dir;
  const auto file = dir.path / "r.replay";
  // A well-formed replay of the current version, so the option added in the loop is the only
  // ground for refusal.
  Write(file, kHeader + "f 0.01\n");
  for (const char* other : {"--level 2", "--autostart", "--autoplay"}) {
    const testing::RunResult r = RunSledrun("--headless --replay " + Quote(file) + " " + other);
    EXPECT_EQ(r.exitCode, 2) << other;
  }
}

TEST(ReplayBinary, AWindowedRunReplaysHeadlessWithTheSameEvents) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  TempDir dir;
  testing::LessonsLearned(dir.path);
  const auto file = dir.path / "window.replay";
  // The real clock paces a window's frames unevenly, a sound device plays in real time, and the
  // autoplayer's taps go in through the window's input.
  const testing::RunResult window =
      RunSledrun("--autoplay --events --level 4 --seconds 10 --data-dir " + Quote(dir.path) + " --record " + Quote(file),
                 "SDL_VIDEODRIVER=x11 ALSOFT_DRIVERS=null", "xvfb-run -a -s '-screen 0 1280x720x24'");
  // The x11 driver given above wins over RunSledrun's offscreen default because env applies its
  // assignments in order and the last one holds.
  ASSERT_EQ(window.exitCode, 0) << window.err;
  // Requires that at least one tap had an effect on the ride before the two outputs are compared.
  ASSERT_NE(window.out.find("\"ev\":\"jump\""), std::string::npos) << window.out;
  const testing::RunResult replay = RunSledrun("--headless --events --replay " + Quote(file));
  ASSERT_EQ(replay.exitCode, 0) << replay.err;
  EXPECT_EQ(replay.out, window.out);
}

// A player's clicks and keys on a real window (a virtual X display, xdotool's pointer and keyboard):
// the bug report a player would send, replayed headless.
TEST(ReplayBinary, APlayersClicksAndKeysOnAWindowReplayHeadlessWithTheSameEvents) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "xvfb-run or xdotool is not installed";
  TempDir dir;
  testing::LessonsLearned(dir.path);
  const auto file = dir.path / "clicks.replay";
  // A script is needed because the game must run in the background while xdotool acts on the same
  // virtual display. The pauses add up to 5.8 s, which leaves the last release well within the
  // game's 8 s, and the final wait holds the display open until the game has ended and its files
  // are complete.
  const auto player = dir.path / "player.sh";
  // The start control (lower middle), then a tap, the space bar and a hold on the road.
  std::ofstream(player) << "SDL_VIDEODRIVER=x11 ALSOFT_DRIVERS=null '" SLEDRUN_BINARY "' --events --level 4 --seconds 8 "
                        << "--data-dir '" << dir.path.string() << "' --record '" << file.string() << "' > '"
                        << (dir.path / "window.ev").string() << "' 2>/dev/null &\n"
                        << "sleep 1.5; xdotool mousemove 640 600 click 1\n"
                        << "sleep 2; xdotool mousemove 640 300 click 1\n"
                        << "sleep 1; xdotool key space\n"
                        << "sleep 0.7; xdotool mousedown 1; sleep 0.6; xdotool mouseup 1\n"
                        << "wait\n";
  const std::string run = "xvfb-run -a -s '-screen 0 1280x720x24' bash '" + player.string() + "'";
  // A bare wait returns 0 whatever the game's own exit code was, so this checks only that the
  // script ran through; the event checks below tell whether the game was played.
  ASSERT_EQ(std::system(run.c_str()), 0);
  const std::string window = ReadFile(dir.path / "window.ev");
  ASSERT_NE(window.find("\"ev\":\"start\""), std::string::npos) << window;
  ASSERT_NE(window.find("\"ev\":\"jump\""), std::string::npos) << window;
  const std::string text = ReadFile(file);
  // Looks into the recording itself for the pointer's press and release and the space bar. The
  // leading newline ties each match to the start of a record.
  for (const char* kind : {"\ndown 1 ", "\nup 1 ", "\nkey Space\n"}) EXPECT_NE(text.find(kind), std::string::npos) << kind;
  const testing::RunResult replay = RunSledrun("--headless --events --replay " + Quote(file));
  ASSERT_EQ(replay.exitCode, 0) << replay.err;
  EXPECT_EQ(replay.out, window);
}

}  // namespace
}  // namespace sledrun
