// The game measures itself: --frame-times writes a line per frame of where its time went, and
// --startup-report one line of the start-up's phases, in a headless run and in a window alike; --fps
// takes only the rates a window can hold.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/run_binary.h"

namespace sledrun {
namespace {

using testing::RunSledrun;
using testing::TempDir;

struct FrameLine {
  long long frame;
  double start, work, present, sleep, step, draw, workCpu;
};

std::vector<FrameLine> ReadFrameTimes(const std::filesystem::path& file, std::string& header) {
  std::istringstream in(testing::ReadFile(file));
  std::getline(in, header);
  std::vector<FrameLine> lines;
  FrameLine l{};
  while (in >> l.frame >> l.start >> l.work >> l.present >> l.sleep >> l.step >> l.draw >> l.workCpu) lines.push_back(l);
  return lines;
}

struct MeasuredRun {
  const char* name;
  std::string args, env, wrapper;
  bool needsDisplay;
};

class SelfMeasure : public ::testing::TestWithParam<MeasuredRun> {};

TEST_P(SelfMeasure, EveryFrameHasALineAndTheStartUpItsReport) {
  const MeasuredRun& run = GetParam();
  if (run.needsDisplay && std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
  TempDir data;
  const auto file = data.path / "frames.tsv";
  const testing::RunResult r = RunSledrun(run.args + " --frames 30 --startup-report --frame-times '" + file.string() +
                                              "' --data-dir '" + data.path.string() + "'",
                                          run.env, run.wrapper);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::string header;
  const std::vector<FrameLine> lines = ReadFrameTimes(file, header);
  EXPECT_EQ(header, "frame\tstart_ms\twork_ms\tpresent_ms\tsleep_ms\tstep_ms\tdraw_ms\twork_cpu_ms");
  ASSERT_EQ(lines.size(), 30u);
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].frame, static_cast<long long>(i + 1));
    EXPECT_GE(lines[i].work, 0);
    EXPECT_GE(lines[i].present, 0);
    EXPECT_GE(lines[i].sleep, 0);
    // The step and the draw are parts of the work, and the step is never nothing.
    EXPECT_GT(lines[i].step, 0);
    EXPECT_GE(lines[i].draw, 0);
    EXPECT_LE(lines[i].step + lines[i].draw, lines[i].work + 0.002) << "frame " << i + 1;
    // A thread is never on the processor for longer than the wall clock ran (the clocks tick apart,
    // hence the allowance).
    EXPECT_GT(lines[i].workCpu, 0) << "frame " << i + 1;
    EXPECT_LE(lines[i].workCpu, lines[i].work + 0.05) << "frame " << i + 1;
    if (i) {
      // Each frame starts after the last one's work (the file rounds to a microsecond).
      EXPECT_GE(lines[i].start, lines[i - 1].start + lines[i - 1].work - 0.002) << "frame " << i + 1;
    }
  }
  const std::regex report(
      "sledrun startup: options [0-9.]+ ms, backends [0-9.]+ ms, scene [0-9.]+ ms, first frame [0-9.]+ ms, "
      "first draw [0-9.]+ ms, first present [0-9.]+ ms, total [0-9.]+ ms; presented at [0-9]+\\.[0-9]{6} s\n");
  std::smatch m;
  EXPECT_TRUE(std::regex_search(r.err, m, report)) << r.err;
  EXPECT_EQ(r.err.find("sledrun startup:"), r.err.rfind("sledrun startup:")) << "one report per start-up";
}

INSTANTIATE_TEST_SUITE_P(
    Runs, SelfMeasure,
    ::testing::Values(MeasuredRun{"Headless", "--headless", "", "", false},
                      MeasuredRun{"Window", "--autostart", "SDL_VIDEODRIVER=x11 ALSOFT_DRIVERS=null",
                          "xvfb-run -a -s '-screen 0 1024x1024x24'", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SelfMeasureBinary, AFrameTimesFileThatCannotBeWrittenIsRefused) {
  TempDir data;
  const testing::RunResult r = RunSledrun("--headless --frames 2 --frame-times '" + (data.path / "no" / "such.tsv").string() +
                                          "' --data-dir '" + data.path.string() + "'");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("cannot write"), std::string::npos) << r.err;
}

// A benchmark drives a window by script, as the headless runs are driven: no robot clicks the window.
TEST(SelfMeasureBinary, AnInputScriptDrivesAWindow) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
  TempDir data;
  const auto script = data.path / "taps.txt";
  std::ofstream(script) << "0.2 tap btn_TapToStart\n";
  const testing::RunResult r =
      RunSledrun("--seconds 1.5 --events --input '" + script.string() + "' --data-dir '" + data.path.string() + "'",
                 "SDL_VIDEODRIVER=x11 ALSOFT_DRIVERS=null", "xvfb-run -a -s '-screen 0 1024x1024x24'");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("\"ev\":\"state\",\"to\":\"game\""), std::string::npos) << r.out;
}

TEST(SelfMeasureBinary, AFrameRateOutOfRangeIsRefused) {
  for (const char* fps : {"29", "241", "fast"}) {
    const testing::RunResult r = RunSledrun(std::string("--headless --frames 1 --fps ") + fps);
    EXPECT_EQ(r.exitCode, 2) << fps;
    EXPECT_NE(r.err.find("--fps"), std::string::npos) << r.err;
  }
  EXPECT_EQ(RunSledrun("--headless --frames 1 --fps 60 --data-dir '" + TempDir().path.string() + "'").exitCode, 0);
}

}  // namespace
}  // namespace sledrun
