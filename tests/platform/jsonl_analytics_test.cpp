// The local analytics file: one JSON line per event with its UTC time, in the order logged, ready only
// after its preparation has run, capped with one old file kept, and a folder it cannot write costing the
// game nothing but the events.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "app/run_binary.h"
#include "platform/local/jsonl_analytics.h"
#include "platform/log.h"

namespace sledrun {
namespace {

using testing::TempDir;
using Clock = JsonlAnalytics::Clock;

std::vector<std::string> Lines(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

Clock::time_point At(long long msSinceEpoch) { return Clock::time_point(std::chrono::milliseconds(msSinceEpoch)); }

TEST(JsonlAnalytics, ALineIsTheUtcTimeToTheMillisecondAndTheNameAsAJsonString) {
  struct Case {
    long long ms;
    const char* name;
    const char* line;
  };
  const Case cases[] = {
      {1798108868310, "login", R"({"time": "2026-12-24T10:41:08.310Z", "event": "login"})"},
      {0, "event_end_level_1", R"({"time": "1970-01-01T00:00:00.000Z", "event": "event_end_level_1"})"},
      {1798108868007, "a \"b\"\\c\n", R"({"time": "2026-12-24T10:41:08.007Z", "event": "a \"b\"\\c\u000a"})"},
  };
  for (const Case& c : cases) EXPECT_EQ(JsonlAnalytics::Line(At(c.ms), c.name), std::string(c.line) + "\n") << c.name;
}

TEST(JsonlAnalytics, EventsAreAppendedInOrderAfterThePreparationHasCompleted) {
  TempDir dir;
  std::filesystem::path file;
  {
    JsonlAnalytics a(dir.path.string(), JsonlAnalytics::kRotateBytes, [] { return At(1798108868310); });
    file = a.path();
    std::atomic<int> done{0};
    a.CheckAndFixDependenciesAsync([&] {
      // The folder is prepared before the game hears of it.
      EXPECT_TRUE(std::filesystem::exists(file));
      ++done;
    });
    for (const char* e : {"login", "event_end_level_1", "event_rewarded_finish_extracoins"}) a.LogEvent(e);
    a.Flush();
    EXPECT_EQ(done.load(), 1);
  }
  const std::vector<std::string> lines = Lines(file);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find("\"login\""), std::string::npos);
  EXPECT_NE(lines[1].find("\"event_end_level_1\""), std::string::npos);
  EXPECT_NE(lines[2].find("\"event_rewarded_finish_extracoins\""), std::string::npos);

  // A later session adds to the same file.
  {
    JsonlAnalytics again(dir.path.string());
    again.LogEvent("login");
  }
  EXPECT_EQ(Lines(file).size(), 4u);
}

TEST(JsonlAnalytics, LoggingNeverWaitsForTheFileTheWorkerWritesIt) {
  TempDir dir;
  JsonlAnalytics a(dir.path.string());
  // The worker is held inside the preparation's completion, as a stalled disk would hold it.
  std::mutex gate;
  gate.lock();
  a.CheckAndFixDependenciesAsync([&] { std::lock_guard wait(gate); });
  for (const char* e : {"login", "event_end_level_1", "event_rate_5"}) a.LogEvent(e);
  EXPECT_TRUE(Lines(a.path()).empty()) << "the caller wrote nothing itself";
  gate.unlock();
  a.Flush();
  EXPECT_EQ(Lines(a.path()).size(), 3u);
}

TEST(JsonlAnalytics, TheFileIsCappedAndOneOldFileIsKeptOfWholeLines) {
  TempDir dir;
  constexpr long kCap = 300;
  const std::string current = (dir.path / "analytics.jsonl").string();
  {
    JsonlAnalytics a(dir.path.string(), kCap);
    for (int i = 0; i < 40; ++i) a.LogEvent("event_end_level_" + std::to_string(i));
  }
  ASSERT_TRUE(std::filesystem::exists(current + ".1"));
  EXPECT_FALSE(std::filesystem::exists(current + ".2"));
  for (const std::string& f : {current, current + ".1"}) {
    EXPECT_LE(static_cast<long>(std::filesystem::file_size(f)), kCap) << f;
    for (const std::string& line : Lines(f)) EXPECT_EQ(line.rfind("{\"time\": \"", 0), 0u) << f << ": " << line;
  }
  const std::vector<std::string> newest = Lines(current), older = Lines(current + ".1");
  ASSERT_FALSE(newest.empty());
  EXPECT_NE(newest.back().find("\"event_end_level_39\""), std::string::npos);
  // The old file ends where the current one begins.
  ASSERT_FALSE(older.empty());
  const auto number = [](const std::string& line) { return std::stoi(line.substr(line.rfind('_') + 1)); };
  EXPECT_EQ(number(older.back()) + 1, number(newest.front()));
}

TEST(JsonlAnalytics, AFolderItCannotWriteDropsTheEventsAndStillCompletesThePreparation) {
  TempDir dir;
  const auto blocker = dir.path / "not-a-folder";
  std::ofstream(blocker) << "x";
  std::vector<std::string> log;
  SetLogSink([&](std::string_view line) { log.emplace_back(line); });
  bool done = false;
  {
    JsonlAnalytics a((blocker / "data").string());
    a.CheckAndFixDependenciesAsync([&] { done = true; });
    a.LogEvent("login");
    a.Flush();
  }
  SetLogSink({});
  EXPECT_TRUE(done);
  ASSERT_EQ(log.size(), 1u) << "one line, however many events";
  EXPECT_NE(log[0].find("analytics: cannot write"), std::string::npos);
}

}  // namespace
}  // namespace sledrun
