// A whole recorded ride: the mix that --audio-wav writes carries the wind throughout and the crash where
// the crash happened, and a run without any sound device starts exactly the same sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <sstream>
#include <vector>

#include "app/run_binary.h"
#include "platform/wav_reader.h"

namespace sledrun {
namespace {

using testing::RunSledrun;
using testing::TempDir;

// A 16-bit sample at 32767 or -32768 is a clipped one.
constexpr float kFullScale = 32766.0f / 32767.0f;

float Peak(const WavData& w) {
  float peak = 0;
  for (float s : w.samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

float Rms(const WavData& w, double from, double to) {
  const size_t a = w.Index(std::max(0.0, from)) * w.channels;
  const size_t b = std::min(w.samples.size(), w.Index(to) * w.channels);
  double sum = 0;
  for (size_t i = a; i < b; ++i) sum += double(w.samples[i]) * w.samples[i];
  return b > a ? static_cast<float>(std::sqrt(sum / double(b - a))) : 0.0f;
}

std::vector<std::string> SoundLines(const std::string& events) {
  std::vector<std::string> out;
  std::istringstream in(events);
  for (std::string line; std::getline(in, line);)
    if (line.find("\"ev\":\"sound\"") != std::string::npos) out.push_back(line);
  return out;
}

TEST(RecordedRun, WindThroughoutCrashWhereItHappenedAndTheSameSoundsWithoutADevice) {
  TempDir dir;
  testing::LessonsLearned(dir.path);
  const std::string wavPath = (dir.path / "run.wav").string();
  const std::string common = "--headless --level 0 --autostart --events --seconds 30 --data-dir '" + dir.path.string() + "'";
  testing::RunResult recorded = RunSledrun(common + " --audio-wav '" + wavPath + "'");
  ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
  // No sound card at all: the driver list names none.
  testing::RunResult silent = RunSledrun(common, "ALSOFT_DRIVERS=null");
  ASSERT_EQ(silent.exitCode, 0) << silent.err;
  EXPECT_EQ(SoundLines(recorded.out), SoundLines(silent.out));
  EXPECT_FALSE(SoundLines(recorded.out).empty());

  std::smatch m;
  ASSERT_TRUE(std::regex_search(recorded.out, m, std::regex(R"(\{"t":([0-9.]+),"ev":"crash")"))) << recorded.out;
  const double crashAt = std::stod(m[1]);

  const WavData wav = ReadWav(wavPath);
  ASSERT_TRUE(wav.ok);
  const double length = double(wav.frames()) / wav.sampleRate;
  EXPECT_NEAR(length, 30, 0.1);
  // The wind is quiet but never absent: every second of the run carries it.
  for (int s = 0; s + 1 <= static_cast<int>(length); ++s) EXPECT_GT(Rms(wav, s, s + 1), 0.003f) << "second " << s;
  // The crash stands out of the ride's own noise in the moment it happens.
  const float before = Rms(wav, crashAt - 0.6, crashAt - 0.1);
  const float after = Rms(wav, crashAt, crashAt + 0.3);
  EXPECT_GT(after, 1.5f * before) << "crash at " << crashAt;
  EXPECT_LT(Peak(wav), kFullScale) << "the mix clips";
}

// The loudest moments a ride has: coins chiming in a row, a crash into a stone at speed on top of the
// scrape, and the run that follows. The mix keeps them all under full scale (that the crash stands out
// of the ride is shown on the first level above, where no coins chime just before it).
TEST(RecordedRun, ALoudRideNeverClips) {
  for (int level : {6, 9}) {
    SCOPED_TRACE(::testing::Message() << "level " << level);
    TempDir dir;
    const std::string wavPath = (dir.path / "run.wav").string();
    testing::RunResult r = RunSledrun("--headless --autostart --events --seconds 20 --level " + std::to_string(level) +
                                      " --audio-wav '" + wavPath + "' --data-dir '" + dir.path.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.out, m, std::regex(R"(\{"t":([0-9.]+),"ev":"crash")"))) << r.out;
    const double crashAt = std::stod(m[1]);
    const WavData wav = ReadWav(wavPath);
    ASSERT_TRUE(wav.ok);
    EXPECT_LT(Peak(wav), kFullScale);
    EXPECT_GT(Rms(wav, crashAt, crashAt + 0.3), 0.02f) << "the crash at " << crashAt << " is heard";
  }
}

}  // namespace
}  // namespace sledrun
