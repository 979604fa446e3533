// The loopback recorder: the WAV holds the real mix at the levels played, exact silence elsewhere,
// the same bytes on every run; and the start-up factory's fallbacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/backends.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/scene.h"
#include "platform/headless/silent_audio.h"
#include "platform/log.h"
#include "platform/openal/openal_audio.h"
#include "wav_reader.h"

namespace sledrun {
namespace {

// Renders short scripted runs through OpenRecordingAudio into temporary WAV files, then measures
// peaks over time windows in what ReadWav gives back. Time moves only as the tests step the clock,
// so one second of recording is one second of stepped frames, not of waiting. Each recording sits
// in an inner scope because the file is read back only after the Audio object is destroyed. The
// factory tests instead catch log lines through the log sink and tell the chosen backend by a cast
// to SilentAudio.
constexpr int kRate = 44100;

class AudioRecording : public ::testing::Test {
 protected:
  AudioRecording() {
    // A 1000 Hz tone has 44.1 samples to a period, so some sample lies within half a step of each
    // crest and reads at least 0.997 of it. That error is well inside the 0.005 the level checks
    // allow.
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.5f * std::sin(6.2831853f * 1000 * static_cast<float>(i) / kRate);
    std::transform(tone.begin(), tone.end(), tone16.begin(), ToPcm16);
  }
  ~AudioRecording() override {
    // A path may be listed more than once: the levels test records four times under one tag. The
    // first removal deletes the file, and the others find nothing and return false without
    // throwing.
    for (const std::string& p : paths) std::filesystem::remove(p);
  }
  // Names a file in the temporary folder and remembers it for removal. The process id keeps test
  // processes running side by side apart; within one process the same tag gives the same file
  // again.
  std::string Path(const std::string& tag) {
    paths.push_back((std::filesystem::temp_directory_path() /
                     ("sledrun_rec_" + tag + "_" + std::to_string(getpid()) + ".wav")).string());
    return paths.back();
  }
  ClipSamples Tone(uint32_t id) const { return {id, "tone", tone16, kRate}; }

  // Plays the tone at volume from `at` seconds into a recording of `seconds`, and reads it back.
  WavData Record(const std::string& tag, double at, float volume, float master, double seconds) {
    const std::string path = Path(tag);
    {
      std::unique_ptr<Audio> audio = OpenRecordingAudio(path);
      EXPECT_NE(audio, nullptr);
      // ASSERT_NE cannot be used here, since it returns without a value and this method returns
      // WavData.
      if (!audio) return {};
      audio->SetMasterVolume(master);
      const VoiceId v = audio->CreateVoice();
      audio->SetClip(v, Tone(700001));
      audio->SetVolume(v, volume);
      // The last frame is included, so for 1.0 s the clock ends exactly on frame 120 and the file
      // holds the full 44100 samples.
      for (int frame = 0; frame <= std::lround(seconds * 120); ++frame) {
        audio->AdvanceTo(frame / 120.0);
        // The start must fall on the 1/120 s grid, as 0.2 does at frame 24 and 0.1 at frame 12; a
        // time between two frames would match none and record only silence. Play follows AdvanceTo
        // so that the clip begins at this frame's time and not the one before.
        if (std::fabs(frame / 120.0 - at) < 1e-9) audio->Play(v);
      }
    }
    return ReadWav(path);
  }

  std::vector<float> tone = std::vector<float>(kRate * 3 / 10);  // 0.3 s
  std::vector<int16_t> tone16 = std::vector<int16_t>(kRate * 3 / 10);
  std::vector<std::string> paths;
};

TEST_F(AudioRecording, TheClipIsHeardAtItsLevelWhereItPlayedAndSilenceElsewhere) {
  struct Case {
    float volume, master, peak;
  };
  // The tone peaks at 0.5; the mix's headroom lowers every voice alike.
  const float h = kMixHeadroom;
  // Voice volume and master volume multiply, so halving either one gives the same 0.25 before the
  // headroom. A master of 0 must still leave a file of full length.
  for (const Case& c : {Case{1, 1, 0.5f * h}, Case{0.5f, 1, 0.25f * h}, Case{1, 0.5f, 0.25f * h}, Case{1, 0, 0}}) {
    const WavData wav = Record("levels", 0.2, c.volume, c.master, 1.0);
    ASSERT_TRUE(wav.ok);
    EXPECT_EQ(wav.sampleRate, kRate);
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.frames(), static_cast<size_t>(kRate)) << "the file covers the clock";
    EXPECT_EQ(wav.Peak(0, 0.2), 0) << "nothing before the start";
    // The clip sounds from 0.2 to 0.5 s; the window stays 10 ms inside both ends, so the level is
    // measured clear of the start and the stop.
    EXPECT_NEAR(wav.Peak(0.21, 0.49), c.peak, 0.005f) << "volume " << c.volume << " master " << c.master;
    EXPECT_EQ(wav.Peak(0.51, 1.0), 0) << "nothing after the clip's 0.3 s";
  }
}

TEST_F(AudioRecording, VoicesAddUp) {
  const std::string path = Path("mix");
  {
    std::unique_ptr<Audio> audio = OpenRecordingAudio(path);
    ASSERT_NE(audio, nullptr);
    const VoiceId a = audio->CreateVoice(), b = audio->CreateVoice();
    audio->SetClip(a, Tone(700002));
    audio->SetClip(b, Tone(700002));
    audio->SetVolume(a, 0.5f);
    audio->SetVolume(b, 0.5f);
    audio->Play(a);
    audio->AdvanceTo(0.1);
    audio->Play(b);  // overlaps a's last 0.2 s, in a different phase
    audio->AdvanceTo(0.5);
  }
  const WavData wav = ReadWav(path);
  ASSERT_TRUE(wav.ok);
  EXPECT_NEAR(wav.Peak(0.01, 0.09), 0.25f * kMixHeadroom, 0.005f);
  // One voice alone reaches 0.25 of the headroom and both together at most 0.5, so passing 0.3
  // needs both voices in the mix.
  EXPECT_GT(wav.Peak(0.11, 0.29), 0.3f * kMixHeadroom) << "the two tones sum while both play";
  EXPECT_NEAR(wav.Peak(0.31, 0.39), 0.25f * kMixHeadroom, 0.005f);
}

TEST_F(AudioRecording, TheSameRunGivesTheSameFile) {
  auto bytes = [](const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
  };
  Record("same_a", 0.1, 0.8f, 1, 0.6);
  Record("same_b", 0.1, 0.8f, 1, 0.6);
  // The fixture is new for each test, so the first two paths are those of the two Record calls
  // above, in order.
  const std::vector<char> a = bytes(paths[0]), b = bytes(paths[1]);
  // A plain WAV header takes 44 bytes; a larger file holds samples too, so two empty recordings
  // cannot pass as equal.
  EXPECT_GT(a.size(), 44u);
  EXPECT_EQ(a, b);
}

TEST_F(AudioRecording, ARunsSoundsLandInTheFileAtTheFramesThatStartedThem) {
  const std::string path = Path("scene");
  const auto clip = AudioClip::Create("tone", tone);  // 0.3 s
  {
    std::unique_ptr<Audio> audio = OpenRecordingAudio(path);
    ASSERT_NE(audio, nullptr);
    // Declared after audio so that it is destroyed first: its sources hold voices of that backend.
    Scene scene;
    scene.services().audio = audio.get();
    AudioSource* voice = scene.CreateObject("voice")->AddComponent<AudioSource>();
    voice->SetClip(clip);
    for (int frame = 1; frame <= 120; ++frame) {
      scene.Frame(1.0f / 120.0f);
      // Frame 60 is at 0.5 s, so the tone should fill 0.5 to 0.8 s. The volume is set after Play
      // but within the same frame, and the level checked below is the new one.
      if (frame == 60) {
        voice->Play();
        voice->SetVolume(0.6f);
      }
      AudioSource::EndFrame(scene);
    }
  }
  const WavData wav = ReadWav(path);
  ASSERT_TRUE(wav.ok);
  EXPECT_NEAR(static_cast<double>(wav.frames()) / kRate, 1.0, 1e-3) << "the whole run, to its last frame";
  EXPECT_EQ(wav.Peak(0, 0.499), 0);
  EXPECT_NEAR(wav.Peak(0.51, 0.79), 0.3f * kMixHeadroom, 0.005f) << "the tone's 0.5 at volume 0.6, under the headroom";
  EXPECT_EQ(wav.Peak(0.81, 1.0), 0);
}

class AudioFactory : public ::testing::Test {
 protected:
  AudioFactory() {
    // The sink captures this fixture, so the destructor has to clear it, or a later log line would
    // write into a destroyed vector. Each line is copied into a string, as the view need not
    // outlive the call.
    SetLogSink([this](std::string_view line) { lines.emplace_back(line); });
  }
  ~AudioFactory() override { SetLogSink({}); }
  std::vector<std::string> lines;
};

TEST_F(AudioFactory, SilentModeIsTheSilentClockWithoutALogLine) {
  std::unique_ptr<Audio> audio = CreateAudio(AudioMode::Silent);
  EXPECT_NE(dynamic_cast<SilentAudio*>(audio.get()), nullptr);
  EXPECT_TRUE(lines.empty());
}

TEST_F(AudioFactory, ARecordingThatCannotBeWrittenFallsBackToSilenceWithOneLine) {
  std::unique_ptr<Audio> audio = CreateAudio(AudioMode::Record, "/nonexistent-folder/run.wav");
  EXPECT_NE(dynamic_cast<SilentAudio*>(audio.get()), nullptr);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("/nonexistent-folder/run.wav"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("silent"), std::string::npos) << lines[0];
}

TEST_F(AudioFactory, ARecordingThatCanBeWrittenRecords) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("sledrun_factory_" + std::to_string(getpid()) + ".wav")).string();
  {
    std::unique_ptr<Audio> audio = CreateAudio(AudioMode::Record, path);
    EXPECT_EQ(dynamic_cast<SilentAudio*>(audio.get()), nullptr);
    audio->AdvanceTo(0.25);
  }
  // The clock stopped at 0.25 s, which is 11025 samples at 44100 per second.
  EXPECT_EQ(ReadWav(path).frames(), static_cast<size_t>(kRate / 4));
  EXPECT_TRUE(lines.empty());
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace sledrun
