// The sound device opened after the first frame: what the game played before is heard from the
// opening at the levels it asked for, nothing it stopped is heard, a clip not made yet is made only
// by the opening, and without a device the voices keep the silent clock's time.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/engine/audio_clip.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/scene.h"
#include "platform/headless/deferred_audio.h"
#include "platform/headless/silent_audio.h"
#include "platform/openal/openal_audio.h"
#include "wav_reader.h"

namespace sledrun {
namespace {

constexpr int kRate = 44100;

class DeferredDevice : public ::testing::Test {
 protected:
  DeferredDevice() {
    for (size_t i = 0; i < tone.size(); ++i)
      tone[i] = ToPcm16(0.5f * std::sin(6.2831853f * 1000 * static_cast<float>(i) / kRate));
  }
  ~DeferredDevice() override { std::filesystem::remove(path); }
  ClipSamples Tone(uint32_t id) const { return {id, "tone", tone, kRate}; }

  std::vector<int16_t> tone = std::vector<int16_t>(kRate * 3 / 10);  // 0.3 s
  std::string path = (std::filesystem::temp_directory_path() /
                      ("sledrun_deferred_" + std::to_string(getpid()) + ".wav")).string();
};

TEST_F(DeferredDevice, WhatPlaysWhenItOpensIsHeardFromThenAtItsLevelsAndNothingStoppedIsHeard) {
  int opened = 0;
  {
    DeferredAudio audio([&] {
      ++opened;
      return OpenRecordingAudio(path);
    });
    audio.SetMasterVolume(0.5f);
    const VoiceId wind = audio.CreateVoice(), stopped = audio.CreateVoice(), gone = audio.CreateVoice();
    for (VoiceId v : {wind, stopped, gone}) audio.SetClip(v, Tone(710001));
    audio.SetVolume(wind, 0.5f);
    audio.SetLoop(wind, true);
    audio.AdvanceTo(0.05);
    for (VoiceId v : {wind, stopped, gone}) audio.Play(v);
    audio.Stop(stopped);
    audio.DestroyVoice(gone);
    EXPECT_TRUE(audio.IsPlaying(wind)) << "the clock answers before the device opens";
    EXPECT_EQ(opened, 0) << "nothing opens before the host says so";
    audio.AdvanceTo(0.1);
    audio.OpenDevice();
    audio.OpenDevice();
    ASSERT_TRUE(audio.DeviceOpen());
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(audio.IsPlaying(wind));
    EXPECT_FALSE(audio.IsPlaying(stopped));
    // A voice made once the device is open plays at once, on top of the kept one.
    const VoiceId bump = audio.CreateVoice();
    audio.SetClip(bump, Tone(710001));
    audio.AdvanceTo(0.8);
    audio.Play(bump);
    audio.AdvanceTo(1.2);
    EXPECT_TRUE(audio.IsPlaying(wind)) << "the loop was kept";
  }
  const WavData wav = ReadWav(path);
  ASSERT_TRUE(wav.ok);
  const float level = 0.5f * 0.5f * 0.5f * kMixHeadroom;  // tone, voice, master
  EXPECT_EQ(wav.Peak(0, 0.099), 0) << "no device, no sound, before the opening";
  EXPECT_NEAR(wav.Peak(0.11, 0.39), level, 0.005f) << "only the kept voice, at its volume under the master";
  EXPECT_NEAR(wav.Peak(0.41, 0.79), level, 0.005f) << "and still after its 0.3 s clip: it loops";
  EXPECT_GT(wav.Peak(0.81, 1.09), level * 1.5f) << "the later voice joins it";
}

TEST_F(DeferredDevice, ALoopStartedBeforeItsClipIsMadeIsMadeByTheOpeningAndHeardFromItsStart) {
  std::atomic<int> made{0};
  const auto clip = AudioClip::CreateDeferred("wind", [&] {
    ++made;
    std::vector<float> s(tone.size());
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(tone[i]) / 32767.0f;
    return s;
  });
  {
    DeferredAudio audio([&] { return OpenRecordingAudio(path); });
    const VoiceId wind = audio.CreateVoice();
    audio.SetLoop(wind, true);
    audio.SetClip(wind, clip->View());
    audio.AdvanceTo(0.05);
    audio.Play(wind);
    audio.AdvanceTo(0.1);
    EXPECT_TRUE(audio.IsPlaying(wind));
    EXPECT_EQ(made, 0) << "nothing before the device needs the samples";
    audio.OpenDevice();
    EXPECT_EQ(made, 1) << "the device needs them as it opens";
    audio.AdvanceTo(0.6);
    EXPECT_TRUE(audio.IsPlaying(wind));
  }
  const WavData wav = ReadWav(path);
  ASSERT_TRUE(wav.ok);
  EXPECT_EQ(wav.Peak(0, 0.099), 0);
  // From the opening (within the mixer's few milliseconds) the file holds the clip from its first
  // sample, not from where the clock had got to; the tone's first sample is 0, so it begins at the next.
  size_t start = wav.Index(0.1);
  while (start < wav.Index(0.11) && wav.samples[start] == 0) ++start;
  ASSERT_LT(start, wav.Index(0.105)) << "heard from the opening";
  float worst = 0;
  for (size_t k = 1; k < tone.size(); ++k)
    worst = std::fmax(worst, std::fabs(wav.samples[start - 1 + k] - static_cast<float>(tone[k]) / 32767.0f * kMixHeadroom));
  EXPECT_LT(worst, 0.002f) << "the clip from its start";
  EXPECT_NEAR(wav.Peak(0.45, 0.6), 0.5f * kMixHeadroom, 0.005f) << "and round again";
}

// A device that keeps the last clip each of its voices was given.
class ClipKeepingDevice : public SilentAudio {
 public:
  explicit ClipKeepingDevice(std::vector<ClipSamples>& given) : given_(given) {}
  void SetClip(VoiceId voice, const ClipSamples& clip) override {
    SilentAudio::SetClip(voice, clip);
    given_.push_back(clip);
  }

 private:
  std::vector<ClipSamples>& given_;
};

TEST_F(DeferredDevice, ASourceThatLetGoOfItsClipLeavesTheDeviceNoneToAskFor) {
  std::vector<ClipSamples> given;
  DeferredAudio audio([&] { return std::make_unique<ClipKeepingDevice>(given); });
  Scene scene;
  scene.services().audio = &audio;
  AudioSource* source = scene.CreateObject("voice")->AddComponent<AudioSource>();
  {
    std::shared_ptr<AudioClip> clip = AudioClip::CreateDeferred("gone", [] { return std::vector<float>(4410, 0.1f); });
    source->SetClip(clip);
    source->SetLoop(true);
    source->Play();
    source->SetClip(nullptr);
  }  // the clip is destroyed here: nothing holds it
  audio.OpenDevice();
  ASSERT_EQ(given.size(), 1u);
  EXPECT_EQ(given[0].maker, nullptr) << "no maker of a destroyed clip to ask";
  EXPECT_TRUE(given[0].samples.empty());
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(DeferredDevice, AVoiceStillPlayingStartsFromItsBeginningWithItsPitch) {
  auto device = std::make_unique<SilentAudio>();
  SilentAudio* heard = device.get();
  DeferredAudio audio([&] { return std::move(device); });
  const VoiceId v = audio.CreateVoice();
  audio.SetClip(v, Tone(710002));
  audio.SetPitch(v, 2);  // 0.15 s at twice the speed
  audio.AdvanceTo(0);
  audio.Play(v);
  audio.AdvanceTo(0.05);
  audio.OpenDevice();
  audio.AdvanceTo(0.19);
  EXPECT_TRUE(audio.IsPlaying(v)) << "heard from the opening at 0.05, not from 0";
  audio.AdvanceTo(0.21);
  EXPECT_FALSE(audio.IsPlaying(v)) << "at pitch 2 it ends 0.15 s after the opening";
  EXPECT_EQ(heard->now(), 0.21) << "the device keeps the game's clock";
}

TEST_F(DeferredDevice, WithoutADeviceTheVoicesKeepTheClocksTime) {
  int opened = 0;
  DeferredAudio audio([&] {
    ++opened;
    return std::unique_ptr<Audio>();
  });
  const VoiceId v = audio.CreateVoice();
  audio.SetClip(v, Tone(710003));
  audio.AdvanceTo(0);
  audio.OpenDevice();
  audio.OpenDevice();
  EXPECT_FALSE(audio.DeviceOpen());
  EXPECT_EQ(opened, 1) << "a missing device is looked for once";
  audio.Play(v);
  audio.AdvanceTo(0.29);
  EXPECT_TRUE(audio.IsPlaying(v));
  audio.AdvanceTo(0.31);
  EXPECT_FALSE(audio.IsPlaying(v));
  std::string why;
  EXPECT_TRUE(audio.FinishRecording(why));
}

}  // namespace
}  // namespace sledrun
