// The contract every audio backend keeps, whether it has a device or not: a voice plays for its
// clip's length divided by its pitch, loops until stopped, and stops when told; a clip handed over
// before its samples were made is made once, when the backend needs it, also while a worker makes it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "platform/audio.h"
#include "platform/engine/audio_clip.h"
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

// Half a second of the same tone as HalfSecond, made only when first asked for; made counts the makings.
std::shared_ptr<AudioClip> UnmadeHalfSecond(std::atomic<int>& made, std::function<void()> whileMaking = {}) {
  return AudioClip::CreateDeferred("unmade", [&made, whileMaking] {
    ++made;
    if (whileMaking) whileMaking();
    std::vector<float> s(kRate / 2);
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.25f * std::sin(0.06f * static_cast<float>(i));
    return s;
  });
}

TEST_P(AudioBackend, AClipNotMadeYetIsMadeOnceAndPlaysItsLength) {
  std::atomic<int> made{0};
  const auto clip = UnmadeHalfSecond(made);
  const ClipSamples view = clip->View();
  ASSERT_NE(view.maker, nullptr) << "the view of an unmade clip carries no samples, only its maker";
  EXPECT_EQ(made, 0) << "taking the view makes nothing";
  const VoiceId once = audio->CreateVoice(), looped = audio->CreateVoice();
  audio->SetClip(once, view);
  audio->SetClip(looped, view);
  audio->SetLoop(looped, true);
  audio->AdvanceTo(1);
  audio->Play(once);
  audio->Play(looped);
  EXPECT_NEAR(StopTime(once, 1, 3), 1.5, 1.0 / 120 + 1e-6) << "the one-shot ends at the made clip's length";
  EXPECT_TRUE(audio->IsPlaying(looped));
  EXPECT_EQ(made, 1) << "two voices, one making";
}

TEST_P(AudioBackend, AClipAWorkerIsMakingIsWaitedForNotMadeAgain) {
  std::atomic<int> made{0};
  std::atomic<bool> making{false};
  // The worker holds the making a little while, so the backend's request lands inside it.
  const auto clip = UnmadeHalfSecond(made, [&making] {
    making = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  });
  const ClipSamples view = clip->View();
  std::thread worker([&clip] { clip->Make(); });
  while (!making) std::this_thread::yield();
  const VoiceId v = audio->CreateVoice();
  audio->SetClip(v, view);
  audio->AdvanceTo(1);
  audio->Play(v);
  EXPECT_NEAR(StopTime(v, 1, 3), 1.5, 1.0 / 120 + 1e-6) << "the backend got the worker's samples";
  worker.join();
  EXPECT_EQ(made, 1);
}

// The silent clock keeps time for a loop without its clip's length: the samples are made only when
// a voice that does not loop needs to know when it ends.
TEST(SilentClock, MakesAClipOnlyWhenAVoiceThatDoesNotLoopNeedsItsLength) {
  struct Case {
    std::string name;
    bool loopOffAt1_2;  // the loop is switched off 0.2 s into its third round
    double expectedEnd;  // -1: still playing at 5 s
    int expectedMade;
  };
  for (const Case& c : {Case{"a loop plays on unmade", false, -1, 0},
                        Case{"a loop switched off plays out the round it is in", true, 1.5, 1}}) {
    SCOPED_TRACE(c.name);
    SilentAudio audio;
    std::atomic<int> made{0};
    const auto clip = UnmadeHalfSecond(made);
    const VoiceId v = audio.CreateVoice();
    audio.SetClip(v, clip->View());
    audio.SetLoop(v, true);
    audio.Play(v);
    double end = -1;
    for (int frame = 1; frame <= 5 * 120 && end < 0; ++frame) {
      const double t = frame / 120.0;
      audio.AdvanceTo(t);
      if (c.loopOffAt1_2 && frame == 144) audio.SetLoop(v, false);
      if (!audio.IsPlaying(v)) end = t;
    }
    EXPECT_NEAR(end, c.expectedEnd, 1.0 / 120 + 1e-6);
    EXPECT_EQ(made, c.expectedMade);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Backends, AudioBackend,
    ::testing::Values(BackendCase{"Silent", [] { return std::make_unique<SilentAudio>(); }},
                      BackendCase{"Recorder", [] { return OpenRecordingAudio(TempWav("contract")); }}),
    [](const ::testing::TestParamInfo<BackendCase>& info) { return info.param.name; });

}  // namespace
}  // namespace sledrun
