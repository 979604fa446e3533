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

// One rider line of the trace, with t in seconds and fuel as a share of a full tank, 1 down to 0.
struct TracePoint {
  double t, x, y, vx, vy;
  bool grounded, plane;
  double fuel;
};

// Collects the rider lines in the order printed. A line that departs from the pattern is passed
// over without an error, so callers check the number of points before relying on them. The points
// are plain numbers, so they outlive the text they came from.
std::vector<TracePoint> Trace(const std::string& out) {
  // The angle is matched but not captured, which is why fuel is group 8. Being static, the
  // expression is compiled once.
  static const std::regex line(
      R"re(\{"t":([0-9.]+),"ev":"rider","x":(-?[0-9.]+),"y":(-?[0-9.]+),"vx":(-?[0-9.]+),"vy":(-?[0-9.]+),"angle":-?[0-9.]+,"grounded":(true|false),"plane":(true|false),"fuel":([0-9.]+)\})re");
  std::vector<TracePoint> points;
  for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator(); ++it) {
    const auto& m = *it;
    points.push_back({std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), std::stod(m[5]), m[6] == "true",
                      m[7] == "true", std::stod(m[8])});
  }
  return points;
}

// Only crashes with one of the four listed causes are returned; the y is matched without being
// captured, so group 1 is the x.
std::vector<double> CrashXs(const std::string& out) {
  static const std::regex line(R"re("ev":"crash","x":(-?[0-9.]+),"y":-?[0-9.]+,"cause":"(decelerate|figure|backwards|key)")re");
  std::vector<double> xs;
  for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator(); ++it)
    xs.push_back(std::stod((*it)[1]));
  return xs;
}

// Starts with a space, so that it can be appended straight to an argument list.
std::string Dir(const TempDir& d) { return " --data-dir '" + d.path.string() + "'"; }

// Nine seconds at ten trace points a second gives about 90 points, the number the first test
// checks.
constexpr const char* kRun = "--headless --level 0 --autostart --events --trace --seconds 9";

TEST(RiderBinary, UntouchedTheRiderCrashesAtTheStoneAndTheTraceReportsItEveryTenthOfASecond) {
  TempDir data;
  // On a fresh store the jump lesson would pause the ride.
  testing::LessonsLearned(data.path);
  const testing::RunResult r = RunSledrun(std::string(kRun) + Dir(data));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<double> crashes = CrashXs(r.out);
  // Fatal, since crashes[0] is read next.
  ASSERT_EQ(crashes.size(), 1u) << r.out.substr(0, 2000);
  EXPECT_NEAR(crashes[0], 92, 3);
  const std::vector<TracePoint> trace = Trace(r.out);
  ASSERT_GE(trace.size(), 89u);
  EXPECT_LE(trace.size(), 91u);
  // The interval is checked over the whole run, the time after the crash included.
  for (size_t i = 1; i < trace.size(); ++i) EXPECT_NEAR(trace[i].t - trace[i - 1].t, 0.1, 1e-3);
}

TEST(RiderBinary, ATapTwentyUnitsBeforeTheStoneCarriesTheRiderPastIt) {
  TempDir data;
  // When the untouched ride is 20 units short of the stone.
  const std::vector<TracePoint> untouched = Trace(RunSledrun(std::string(kRun) + Dir(data)).out);
  // Stays negative if the ride never gets past 72, which the assertion after the loop catches.
  double tapAt = -1;
  for (const TracePoint& p : untouched)
    if (p.x > 72) {
      tapAt = p.t;
      break;
    }
  ASSERT_GT(tapAt, 0);
  const auto script = data.path / "tap.txt";
  // The pointer is down for 0.05 s, a short tap and not a hold.
  std::ofstream(script) << "# a tap before the stone\n" << tapAt << " down\n" << tapAt + 0.05 << " up\n";
  const testing::RunResult r = RunSledrun(std::string(kRun) + Dir(data) + " --input '" + script.string() + "'");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(CrashXs(r.out).empty()) << r.out.substr(0, 3000);
  EXPECT_NE(r.out.find("\"ev\":\"jump\""), std::string::npos);
  // Starting from 0 makes an empty trace fail the check; 110 is some 18 units beyond the stone.
  double furthest = 0;
  for (const TracePoint& p : Trace(r.out)) furthest = std::max(furthest, p.x);
  EXPECT_GT(furthest, 110);
}

// The first trace point at or after t.
const TracePoint& At(const std::vector<TracePoint>& trace, double t) {
  // The small allowance keeps rounding from skipping the wanted point: a time a hair under 2.1
  // still counts as 2.1 and does not give way to the one at 2.2.
  for (const TracePoint& p : trace)
    if (p.t >= t - 1e-6) return p;
  // Past the end of the trace the last point stands in, so the trace must not be empty. The result
  // refers into the caller's vector, which has to outlive it.
  return trace.back();
}

TEST(RiderBinary, KeyGTurnsTheSledIntoAPlaneThatSettlesTo20ClimbsWhileHeldAndRunsOutOfFuelAfter15Seconds) {
  TempDir data;
  const auto script = data.path / "plane.txt";
  // The release at 19 s lies beyond the run's 18.5 s, so the pointer is held from 2.5 s to the end
  // and only the fuel can end the flight.
  std::ofstream(script) << "2 key G\n2.5 down\n19 up\n";
  const testing::RunResult r = RunSledrun("--headless --level 3 --autostart --dev-keys --events --trace --seconds 18.5" +
                                          Dir(data) + " --input '" + script.string() + "'");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<TracePoint> trace = Trace(r.out);
  // 18.5 s give about 185 points. Enough of them must be there, or At would answer the late
  // questions with an earlier point.
  ASSERT_GE(trace.size(), 180u) << r.out.substr(0, 2000);
  EXPECT_FALSE(At(trace, 1.9).plane);
  EXPECT_EQ(At(trace, 1.9).fuel, 0);
  // The key's frame is the conversion's start; a tenth of a second on the plane is built.
  const TracePoint& built = At(trace, 2.1);
  EXPECT_TRUE(built.plane);
  EXPECT_FALSE(built.grounded);
  EXPECT_GT(built.fuel, 0.99);
  EXPECT_GT(At(trace, 3.5).y, built.y + 1) << "held, the plane climbs";
  for (double t : {4.1, 8.0, 16.9}) EXPECT_NEAR(At(trace, t).vx, 20, 1e-3) << t;
  // Built at about 2.1 s, the plane has flown 7.5 of its 15 s by 9.6 s, so half the fuel is left.
  EXPECT_NEAR(At(trace, 9.6).fuel, 0.5, 0.01);
  // The two checks close in on the end at about 17.1 s: 17.0 is 14.9 s after the plane was built,
  // and 17.2 is 15.1 s.
  EXPECT_TRUE(At(trace, 17.0).plane) << "still flying, held";
  EXPECT_FALSE(At(trace, 17.2).plane) << "out of fuel 15 s after the plane was built, held or not";
  EXPECT_EQ(At(trace, 17.2).fuel, 0);
  // find gives the first occurrence of each, so the order of the positions is the order of the
  // events.
  const size_t on = r.out.find("\"ev\":\"plane\",\"on\":true"), off = r.out.find("\"ev\":\"plane\",\"on\":false");
  ASSERT_NE(on, std::string::npos);
  ASSERT_NE(off, std::string::npos);
  EXPECT_LT(on, off);
  EXPECT_NE(r.out.find("\"clip\":\"low_fuel\""), std::string::npos);
}

TEST(RiderBinary, WithoutDevKeysKeyGLeavesTheSledAlone) {
  TempDir data;
  const auto script = data.path / "plane.txt";
  // The same key at the same time as in the test above, with only --dev-keys left out; the run
  // lasts one second beyond it.
  std::ofstream(script) << "2 key G\n";
  const testing::RunResult r =
      RunSledrun("--headless --level 3 --autostart --events --trace --seconds 3" + Dir(data) + " --input '" + script.string() + "'");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out.find("\"ev\":\"plane\""), std::string::npos);
  for (const TracePoint& p : Trace(r.out)) EXPECT_FALSE(p.plane) << p.t;
}

TEST(RiderBinary, AMalformedScriptLineIsReportedWithItsNumber) {
  TempDir data;
  const auto script = data.path / "bad.txt";
  // Two valid lines come first, so the 3 in the message shows that lines are counted from 1 and
  // that the good ones are counted too.
  std::ofstream(script) << "1 down\n1.2 up\n2 hop\n";
  const testing::RunResult r = RunSledrun("--headless --frames 1 --input '" + script.string() + "'" + Dir(data));
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("bad.txt:3:"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("hop"), std::string::npos) << r.err;
}

// A script also drives a window (see the self-measuring tests); where no display can be opened the
// run is refused for the display, as any windowed run is, not for its script.
TEST(RiderBinary, AScriptForAWindowWithoutADisplayIsRefusedForTheDisplay) {
  TempDir data;
  const auto script = data.path / "tap.txt";
  std::ofstream(script) << "1 down\n";
  const testing::RunResult r = RunSledrun("--frames 1 --input '" + script.string() + "'" + Dir(data));
  // Code 1 sets the missing display apart from a malformed script, which ends with 2. The script
  // here is well formed, so it cannot be the cause.
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("no display could be opened"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace sledrun
