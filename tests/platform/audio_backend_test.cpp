// The contract every audio backend keeps, whether it has a device or not: a voice plays for its
// clip's length divided by its pitch, loops until stopped, and stops when told.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/audio.h"
#include "platform/headless/silent_audio.h"
#include "platform/openal/openal_audio.h"

namespace sledrun {
namespace {

constexpr int kRate = 44100;

struct BackendCase {
  std::string name;
  std::function<std::unique_ptr<Audio>()> make;
};

// One file per process: tests may run side by side.
std::string TempWav(const std::string& tag) {
  return (std::filesystem::temp_directory_path() / ("sledrun_backend_" + tag + "_" + std::to_string(getpid()) + ".wav"))
      .string();
}

class AudioBackend : public ::testing::TestWithParam<BackendCase> {
 protected:
  void SetUp() override {
    audio = GetParam().make();
    ASSERT_NE(audio, nullptr);
  }
  // A clip of 0.5 s (quiet noise-free tone, so a recording has something to mix).
  ClipSamples HalfSecond() {
    samples.assign(kRate / 2, 0);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = ToPcm16(0.25f * std::sin(0.06f * static_cast<float>(i)));
    return {900001, "half", samples, kRate};
  }
  // The first time on a 1/120 s frame grid at which the voice no longer plays, or -1.
  double StopTime(VoiceId v, double from, double until) {
    for (int frame = static_cast<int>(std::lround(from * 120)); frame <= std::lround(until * 120); ++frame) {
      const double t = frame / 120.0;
      audio->AdvanceTo(t);
      if (!audio->IsPlaying(v)) return t;
    }
    return -1;
  }

  std::unique_ptr<Audio> audio;
  std::vector<int16_t> samples;
};

TEST_P(AudioBackend, PlaysForTheLengthDividedByThePitch) {
  const ClipSamples clip = HalfSecond();
  double now = 0;
  for (float pitch : {1.0f, 2.0f, 0.5f}) {
    const VoiceId v = audio->CreateVoice();
    ASSERT_NE(v, 0u);
    audio->SetClip(v, clip);
    audio->SetPitch(v, pitch);
    now += 10;  // each case well after the last
    audio->AdvanceTo(now);
    audio->Play(v);
    EXPECT_TRUE(audio->IsPlaying(v));
    const double expectedEnd = now + 0.5 / pitch;
    const double stopped = StopTime(v, now, now + 3);
    EXPECT_NEAR(stopped, expectedEnd, 1.0 / 120 + 1e-6) << "pitch " << pitch;
    audio->DestroyVoice(v);
  }
}

TEST_P(AudioBackend, APitchChangeMidwayChangesTheRestOnly) {
  const VoiceId v = audio->CreateVoice();
  audio->SetClip(v, HalfSecond());
  audio->AdvanceTo(1.0);
  audio->Play(v);
  audio->AdvanceTo(1.25);  // half the clip played at pitch 1
  audio->SetPitch(v, 0.5f);  // the other half takes 0.5 s
  EXPECT_NEAR(StopTime(v, 1.25, 3), 1.75, 1.0 / 120 + 1e-6);
}

TEST_P(AudioBackend, ALoopPlaysUntilStoppedAndPlayRestarts) {
  const VoiceId v = audio->CreateVoice();
  audio->SetClip(v, HalfSecond());
  audio->SetLoop(v, true);
  audio->Play(v);
  EXPECT_EQ(StopTime(v, 0, 2.2), -1) << "four and more times round";
  audio->Stop(v);
  EXPECT_FALSE(audio->IsPlaying(v));

  audio->SetLoop(v, false);
  audio->Play(v);
  audio->AdvanceTo(2.6);
  audio->Play(v);  // from the start again: half a second from now
  EXPECT_NEAR(StopTime(v, 2.6, 4), 3.1, 1.0 / 120 + 1e-6);
}

TEST_P(AudioBackend, NoClipOrAnUnknownVoiceNeverPlays) {
  const VoiceId v = audio->CreateVoice();
  audio->Play(v);
  EXPECT_FALSE(audio->IsPlaying(v));
  const std::vector<int16_t> none;
  audio->SetClip(v, {900002, "empty", none, kRate});
  audio->Play(v);
  EXPECT_FALSE(audio->IsPlaying(v));
  EXPECT_FALSE(audio->IsPlaying(v + 1000));
  audio->Play(v + 1000);  // ignored, not a fault
}

TEST_P(AudioBackend, PitchZeroHoldsTheClip) {
  const VoiceId v = audio->CreateVoice();
  audio->SetClip(v, HalfSecond());
  audio->Play(v);
  audio->SetPitch(v, 0);
  audio->AdvanceTo(5);
  EXPECT_TRUE(audio->IsPlaying(v));
}

TEST_P(AudioBackend, KeepsTheMasterVolume) {
  audio->SetMasterVolume(0);
  EXPECT_EQ(audio->MasterVolume(), 0);
  audio->SetMasterVolume(1);
  EXPECT_EQ(audio->MasterVolume(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Backends, AudioBackend,
    ::testing::Values(BackendCase{"Silent", [] { return std::make_unique<SilentAudio>(); }},
                      BackendCase{"Recorder", [] { return OpenRecordingAudio(TempWav("contract")); }}),
    [](const ::testing::TestParamInfo<BackendCase>& info) { return info.param.name; });

}  // namespace
}  // namespace sledrun
