// The game binary's outside services end to end: the first level finished and the extra-coins control
// tapped, with the house advertisement filling or not; what the analytics file and the store hold after.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/open_preferences.h"
#include "app/run_binary.h"
#include "core/integrity.h"
#include "core/pref_keys.h"

namespace sledrun {
namespace {

using testing::RunSledrun;
using testing::TempDir;

// Start, one jump over the lesson's stone (the finish is crossed at about 8.6 s and its screen shows
// 2 s later), then the extra-coins control, and the advertisement's close control once it can be.
constexpr char kScript[] = "0.5 tap btn_TapToStart\n6.45 down\n6.55 up\n11 tap btn_RewardedCoins\n16.3 tap btn_AdClose\n";

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t end = text.find('\n', pos);
    out.push_back(text.substr(pos, end - pos));
    if (end == std::string::npos) break;
    pos = end + 1;
  }
  return out;
}

testing::RunResult Ride(const TempDir& data, const TempDir& io, const std::string& ads) {
  testing::LessonsLearned(data.path);
  const auto script = io.path / "input.txt";
  std::ofstream(script) << kScript;
  return RunSledrun("--headless --events --seconds 17 " + ads + " --input '" + script.string() + "' --data-dir '" +
                    data.path.string() + "'");
}

TEST(OutsideServicesBinary, TheHouseAdvertisementPaysAHundredAndTheAnalyticsFileTellsTheStoryInOrder) {
  TempDir data, io;
  const testing::RunResult r = Ride(data, io, "");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::vector<std::string> ad;
  for (const std::string& line : Lines(r.out))
    if (line.find("\"ev\":\"ad\"") != std::string::npos) ad.push_back(line.substr(line.find("\"what\"")));
  EXPECT_EQ(ad, (std::vector<std::string>{"\"what\":\"load\"}", "\"what\":\"loaded\"}", "\"what\":\"show\"}",
                                          "\"what\":\"reward\"}", "\"what\":\"load\"}", "\"what\":\"loaded\"}",
                                          "\"what\":\"close\"}"}))
      << r.out;
  std::unique_ptr<Preferences> prefs = OpenPreferences(data.path.string());
  EXPECT_EQ(prefs->GetInt(PrefKeys::kPlayerCoins), 100);
  EXPECT_TRUE(CoinsVerified(*prefs));

  // The file holds this run after the set-up's start-up, whose login comes first.
  const std::vector<std::string> events = Lines(testing::ReadFile(data.path / "analytics.jsonl"));
  std::vector<std::string> names;
  for (const std::string& e : events)
    if (!e.empty()) names.push_back(e.substr(e.find("\"event\": ")));
  EXPECT_EQ(names, (std::vector<std::string>{"\"event\": \"login\"}", "\"event\": \"login\"}",
                                             "\"event\": \"event_end_level_1\"}",
                                             "\"event\": \"event_rewarded_finish_extracoins\"}"}));
  // Written in the order they happened, so their times never go back.
  for (size_t i = 1; i < events.size(); ++i) {
    if (events[i].empty()) continue;
    EXPECT_LE(events[i - 1].substr(0, 40), events[i].substr(0, 40));
  }
}

TEST(OutsideServicesBinary, WithNoFillTheTapIsLoggedAndNothingIsCredited) {
  TempDir data, io;
  const testing::RunResult r = Ride(data, io, "--ads nofill");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("\"ev\":\"ad\",\"what\":\"show\""), std::string::npos);
  EXPECT_EQ(r.out.find("\"ev\":\"ad\",\"what\":\"reward\""), std::string::npos);
  EXPECT_NE(r.out.find("\"ev\":\"analytics\",\"event\":\"event_rewarded_finish_extracoins\""), std::string::npos);
  EXPECT_NE(r.err.find("no fill"), std::string::npos);
  EXPECT_EQ(OpenPreferences(data.path.string())->GetInt(PrefKeys::kPlayerCoins), 0);
}

TEST(OutsideServicesBinary, AnAdsChoiceOtherThanFillOrNoFillIsRefused) {
  const testing::RunResult r = RunSledrun("--headless --frames 1 --ads sometimes");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("--ads"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace sledrun
