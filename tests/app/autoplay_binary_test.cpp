// The autoplayer's tools in the game binary: the level check, the whole-level map and attract mode.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "app/run_binary.h"

namespace sledrun {
namespace {

using testing::RunSledrun;
using testing::TempDir;

std::string Quote(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

TEST(CheckLevelsBinary, OneLineALevelAndASummary) {
  const testing::RunResult r = RunSledrun("--check-levels 4-5");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("level   4  finished"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("level   5  "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("finished 2 of 2 levels (4-5) in"), std::string::npos) << r.out;
}

TEST(CheckLevelsBinary, ARangeThatIsNoneIsRefused) {
  for (const char* bad : {"5-4", "a-b", "1-", "-3", "0-1000000"}) {
    const testing::RunResult r = RunSledrun(std::string("--check-levels ") + bad);
    EXPECT_EQ(r.exitCode, 2) << bad;
  }
}

// The width and height a PNG file says it has.
bool PngSize(const std::filesystem::path& p, unsigned& w, unsigned& h) {
  std::ifstream in(p, std::ios::binary);
  unsigned char b[24] = {};
  if (!in.read(reinterpret_cast<char*>(b), 24)) return false;
  w = (b[16] << 24) | (b[17] << 16) | (b[18] << 8) | b[19];
  h = (b[20] << 24) | (b[21] << 16) | (b[22] << 8) | b[23];
  return b[1] == 'P' && b[2] == 'N' && b[3] == 'G';
}

TEST(MapBinary, TheLevelAtTheScaleAskedFor) {
  TempDir dir;
  unsigned w1 = 0, h1 = 0, w2 = 0, h2 = 0;
  ASSERT_EQ(RunSledrun("--map 2 " + Quote(dir.path / "a.png") + " --scale 2").exitCode, 0);
  ASSERT_EQ(RunSledrun("--map 2 " + Quote(dir.path / "b.png") + " --scale 4").exitCode, 0);
  ASSERT_TRUE(PngSize(dir.path / "a.png", w1, h1));
  ASSERT_TRUE(PngSize(dir.path / "b.png", w2, h2));
  // Level 2's road runs about 290 units: twice the scale, twice the width.
  EXPECT_GT(w1, 2u * 290);
  EXPECT_NEAR(static_cast<double>(w2), 2.0 * w1, 2);
}

TEST(MapBinary, ItsMistakesEndWithExitCode2) {
  TempDir dir;
  EXPECT_EQ(RunSledrun("--map x " + Quote(dir.path / "a.png")).exitCode, 2);
  EXPECT_EQ(RunSledrun("--scale 3").exitCode, 2);
  // Too large a picture is refused rather than cut.
  EXPECT_EQ(RunSledrun("--map 50 " + Quote(dir.path / "a.png") + " --scale 100").exitCode, 2);
}

TEST(AttractBinary, StartsAfterThirtySecondsUntouchedAndATapReturnsWithNothingSaved) {
  TempDir dir;
  testing::LessonsLearned(dir.path);
  const std::string before = RunSledrun("--print-prefs --data-dir " + Quote(dir.path)).out;
  std::ofstream(dir.path / "tap") << "37 down\n37.05 up\n";
  const testing::RunResult r = RunSledrun("--headless --events --seconds 40 --data-dir " + Quote(dir.path) +
                                          " --input " + Quote(dir.path / "tap"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("{\"t\":30.0000,\"ev\":\"attract\",\"on\":true,\"level\":0}"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("{\"t\":37.0000,\"ev\":\"attract\",\"on\":false}"), std::string::npos) << r.out;
  // The tap that ended it started no ride, and the demonstration rode none of the player's.
  EXPECT_EQ(r.out.find("\"ev\":\"start\""), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("\"ev\":\"coin\""), std::string::npos) << r.out;
  std::string after = RunSledrun("--print-prefs --data-dir " + Quote(dir.path)).out;
  // Only the start-up counts move (the game's and the rate prompt's), by the one start-up.
  auto drop = [](std::string s) {
    for (const char* key : {"SystemCounter", "RateCounter"}) {
      const size_t at = s.find(key);
      s.erase(at, s.find('\n', at) - at);
    }
    return s;
  };
  EXPECT_EQ(drop(after), drop(before));
}

TEST(AttractBinary, NotWhileThePlayerIsTouchingTheGame) {
  TempDir dir;
  testing::LessonsLearned(dir.path);
  // A key now and then (the sound key does nothing on its own) keeps the main screen from idling.
  std::ofstream script(dir.path / "keys");
  for (int s = 5; s < 40; s += 20) script << s << " key F1\n";
  script.close();
  const testing::RunResult r = RunSledrun("--headless --events --seconds 40 --data-dir " + Quote(dir.path) +
                                          " --input " + Quote(dir.path / "keys"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out.find("\"ev\":\"attract\""), std::string::npos) << r.out;
}

}  // namespace
}  // namespace sledrun
