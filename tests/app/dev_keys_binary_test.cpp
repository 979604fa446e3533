// The development keys through the game binary and a scripted key: nothing without --dev-keys; with it,
// R ends the run where the rider is and M stops game time.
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

// The "t" of every line of one event, and of those with cause "key" for crashes.
std::vector<double> Times(const std::string& out, const std::string& pattern) {
  const std::regex line("\\{\"t\":([0-9.]+)," + pattern);
  std::vector<double> ts;
  for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator(); ++it)
    ts.push_back(std::stod((*it)[1]));
  return ts;
}

struct DevKeyCase {
  const char* name;
  const char* key;
  bool devKeys;
  bool keyCrash;     // a crash with cause "key" at the key's time
  double lastTrace;  // when the last --trace line came: 4 while game time runs, 2 once M stops it
};

void PrintTo(const DevKeyCase& c, std::ostream* os) { *os << c.name; }

class DevKeysBinary : public ::testing::TestWithParam<DevKeyCase> {};

TEST_P(DevKeysBinary, TheKeyAtTwoSecondsDoesWhatItDoesOnlyWithDevKeys) {
  const DevKeyCase& c = GetParam();
  TempDir data;
  const auto script = data.path / "key.txt";
  std::ofstream(script) << "2 key " << c.key << "\n";
  const testing::RunResult r =
      RunSledrun("--headless --level 0 --autostart --events --trace --seconds 4 --data-dir '" + data.path.string() +
                 "' --input '" + script.string() + "'" + (c.devKeys ? " --dev-keys" : ""));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<double> keyCrashes = Times(r.out, R"re("ev":"crash",[^\n]*"cause":"key")re");
  ASSERT_EQ(keyCrashes.size(), c.keyCrash ? 1u : 0u) << r.out.substr(0, 3000);
  if (c.keyCrash) {
    EXPECT_NEAR(keyCrashes[0], 2, 1e-3);
  }
  const std::vector<double> trace = Times(r.out, R"re("ev":"rider")re");
  ASSERT_FALSE(trace.empty());
  EXPECT_NEAR(trace.back(), c.lastTrace, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Cases, DevKeysBinary,
                         ::testing::Values(DevKeyCase{"crash_key_off", "R", false, false, 4},
                                           DevKeyCase{"crash_key_on", "R", true, true, 4},
                                           DevKeyCase{"pause_key_off", "M", false, false, 4},
                                           DevKeyCase{"pause_key_on", "M", true, false, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sledrun
