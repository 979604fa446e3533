// A whole recorded ride: the mix that --audio-wav writes carries the wind throughout and the crash where
// the crash happened, and a run without any sound device starts exactly the same sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <regex>
#include <sstream>
#include <vector>

#include "app/run_binary.h"

namespace sledrun {
namespace {

using testing::RunSledrun;
using testing::TempDir;

struct Wav {
  int rate = 0;
  int channels = 0;
  std::vector<float> samples;  // interleaved, -1..1
};

// Reads the PCM WAV the recorder writes (16-bit or float), walking the chunks rather than trusting offsets.
bool ReadWav(const std::string& bytes, Wav& wav) {
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return false;
  int bits = 0, format = 0;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    uint32_t size;
    std::memcpy(&size, bytes.data() + at + 4, 4);
    const std::string id = bytes.substr(at, 4);
    const char* body = bytes.data() + at + 8;
    if (id == "fmt ") {
      uint16_t f, ch, b;
      uint32_t r;
      std::memcpy(&f, body, 2);
      std::memcpy(&ch, body + 2, 2);
      std::memcpy(&r, body + 4, 4);
      std::memcpy(&b, body + 14, 2);
      format = f;
      wav.channels = ch;
      wav.rate = static_cast<int>(r);
      bits = b;
    } else if (id == "data") {
      const size_t n = std::min<size_t>(size, bytes.size() - at - 8);
      if (format == 1 && bits == 16) {
        for (size_t i = 0; i + 1 < n; i += 2) {
          int16_t v;
          std::memcpy(&v, body + i, 2);
          wav.samples.push_back(v / 32768.0f);
        }
      } else if (format == 3 && bits == 32) {
        for (size_t i = 0; i + 3 < n; i += 4) {
          float v;
          std::memcpy(&v, body + i, 4);
          wav.samples.push_back(v);
        }
      } else {
        return false;
      }
    }
    at += 8 + size + (size & 1);
  }
  return wav.rate > 0 && wav.channels > 0 && !wav.samples.empty();
}

float Rms(const Wav& w, double from, double to) {
  const size_t a = static_cast<size_t>(std::max(0.0, from) * w.rate) * w.channels;
  const size_t b = std::min(w.samples.size(), static_cast<size_t>(to * w.rate) * w.channels);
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

  Wav wav;
  ASSERT_TRUE(ReadWav(testing::ReadFile(wavPath), wav));
  const double length = double(wav.samples.size()) / wav.channels / wav.rate;
  EXPECT_NEAR(length, 30, 0.1);
  // The wind is quiet but never absent: every second of the run carries it.
  for (int s = 0; s + 1 <= static_cast<int>(length); ++s) EXPECT_GT(Rms(wav, s, s + 1), 0.003f) << "second " << s;
  // The crash stands out of the ride's own noise in the moment it happens.
  const float before = Rms(wav, crashAt - 0.6, crashAt - 0.1);
  const float after = Rms(wav, crashAt, crashAt + 0.3);
  EXPECT_GT(after, 1.5f * before) << "crash at " << crashAt;
}

}  // namespace
}  // namespace sledrun
