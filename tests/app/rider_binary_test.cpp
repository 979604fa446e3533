// The rider through the game binary, as the tooling drives it: --autostart, --events with --trace,
// a scripted tap from --input, and the script's errors.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "app/run_binary.h"

namespace sledrun {
namespace {

using testing::RunSledrun;
using testing::TempDir;

struct TracePoint {
  double t, x, y;
  bool grounded;
};

std::vector<TracePoint> Trace(const std::string& out) {
  static const std::regex line(
      R"re(\{"t":([0-9.]+),"ev":"rider","x":(-?[0-9.]+),"y":(-?[0-9.]+),"vx":-?[0-9.]+,"vy":-?[0-9.]+,"angle":-?[0-9.]+,"grounded":(true|false)\})re");
  std::vector<TracePoint> points;
  for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator(); ++it)
    points.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), (*it)[4] == "true"});
  return points;
}

std::vector<double> CrashXs(const std::string& out) {
  static const std::regex line(R"re("ev":"crash","x":(-?[0-9.]+),"y":-?[0-9.]+,"cause":"(decelerate|figure|backwards|key)")re");
  std::vector<double> xs;
  for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator(); ++it)
    xs.push_back(std::stod((*it)[1]));
  return xs;
}

std::string Dir(const TempDir& d) { return " --data-dir '" + d.path.string() + "'"; }

constexpr const char* kRun = "--headless --level 0 --autostart --events --trace --seconds 9";

TEST(RiderBinary, UntouchedTheRiderCrashesAtTheStoneAndTheTraceReportsItEveryTenthOfASecond) {
  TempDir data;
  const testing::RunResult r = RunSledrun(std::string(kRun) + Dir(data));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<double> crashes = CrashXs(r.out);
  ASSERT_EQ(crashes.size(), 1u) << r.out.substr(0, 2000);
  EXPECT_NEAR(crashes[0], 92, 3);
  const std::vector<TracePoint> trace = Trace(r.out);
  ASSERT_GE(trace.size(), 89u);
  EXPECT_LE(trace.size(), 91u);
  for (size_t i = 1; i < trace.size(); ++i) EXPECT_NEAR(trace[i].t - trace[i - 1].t, 0.1, 1e-3);
}

TEST(RiderBinary, ATapTwentyUnitsBeforeTheStoneCarriesTheRiderPastIt) {
  TempDir data;
  // When the untouched ride is 20 units short of the stone.
  const std::vector<TracePoint> untouched = Trace(RunSledrun(std::string(kRun) + Dir(data)).out);
  double tapAt = -1;
  for (const TracePoint& p : untouched)
    if (p.x > 72) {
      tapAt = p.t;
      break;
    }
  ASSERT_GT(tapAt, 0);
  const auto script = data.path / "tap.txt";
  std::ofstream(script) << "# a tap before the stone\n" << tapAt << " down\n" << tapAt + 0.05 << " up\n";
  const testing::RunResult r = RunSledrun(std::string(kRun) + Dir(data) + " --input '" + script.string() + "'");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(CrashXs(r.out).empty()) << r.out.substr(0, 3000);
  EXPECT_NE(r.out.find("\"ev\":\"jump\""), std::string::npos);
  double furthest = 0;
  for (const TracePoint& p : Trace(r.out)) furthest = std::max(furthest, p.x);
  EXPECT_GT(furthest, 110);
}

TEST(RiderBinary, AMalformedScriptLineIsReportedWithItsNumber) {
  TempDir data;
  const auto script = data.path / "bad.txt";
  std::ofstream(script) << "1 down\n1.2 up\n2 hop\n";
  const testing::RunResult r = RunSledrun("--headless --frames 1 --input '" + script.string() + "'" + Dir(data));
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("bad.txt:3:"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("hop"), std::string::npos) << r.err;
}

TEST(RiderBinary, AScriptNeedsAHeadlessOrScreenshotRun) {
  TempDir data;
  const auto script = data.path / "tap.txt";
  std::ofstream(script) << "1 down\n";
  const testing::RunResult r = RunSledrun("--frames 1 --input '" + script.string() + "'" + Dir(data));
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("--input"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace sledrun
