// AudioSource on a scene object: the silent clock's "is playing" over frames, settings, activity,
// and the end-of-frame report of the sounds started.
#include "platform/engine/audio_source.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/engine/event_log.h"
#include "platform/engine/scene.h"
#include "platform/headless/silent_audio.h"

namespace sledrun {
namespace {

// Runs AudioSource components through scene frames against a SilentAudio clock and checks when
// they start, stop and report. The scene's services carry the backend and the event log to the
// sources, and scene.Frame is what moves time. AudioSource::EndFrame is called after a frame's
// changes and writes a line for each sound started, which the events fixture reads back from a
// temporary file.
constexpr float kFrame = 1.0f / 120.0f;

std::shared_ptr<AudioClip> ClipOf(float seconds, const std::string& name = "beep") {
  // The tests look only at a clip's length and name, so the samples are constant; 0.5 s makes
  // 22050 of them.
  return AudioClip::Create(name, std::vector<float>(static_cast<size_t>(seconds * 44100), 0.1f));
}

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() { scene.services().audio = &audio; }
  AudioSource* Source(const std::shared_ptr<AudioClip>& clip) {
    AudioSource* s = scene.CreateObject("voice")->AddComponent<AudioSource>();
    s->SetClip(clip);
    return s;
  }
  // Frames until the source stops, at most limit.
  int FramesPlaying(AudioSource* s, int limit = 1000) {
    int n = 0;
    // The check comes before the frame, so a source that is not playing counts 0. The limit ends
    // the loop for a source that would never stop.
    while (s->isPlaying() && n < limit) {
      scene.Frame(kFrame);
      ++n;
    }
    return n;
  }

  SilentAudio audio;  // outlives the scene, whose sources hold its voices
  Scene scene;
};

TEST_F(AudioSourceTest, PlaysForTheClipsLengthDividedByItsPitch) {
  struct Case {
    float pitch;
    int frames;  // 0.5 s at 120 frames per second, divided by the pitch
  };
  // The three sources share one clock, starting at frames 0, 60 and 90, so the counts also show
  // that a clip is timed from its own Play.
  for (const Case& c : {Case{1, 60}, Case{2, 30}, Case{0.5f, 120}}) {
    AudioSource* s = Source(ClipOf(0.5f));
    s->SetPitch(c.pitch);
    s->Play();
    EXPECT_EQ(FramesPlaying(s), c.frames) << "pitch " << c.pitch;
  }
}

// Values out of range are clamped, not refused: volume to between 0 and 1, and a negative pitch to
// 0.
TEST_F(AudioSourceTest, SettingsAreKeptInRange) {
  AudioSource* s = Source(ClipOf(0.5f));
  s->SetVolume(1.7f);
  EXPECT_EQ(s->volume(), 1) << "louder than full plays at full";
  s->SetVolume(-1);
  EXPECT_EQ(s->volume(), 0);
  s->SetPitch(-2);
  EXPECT_EQ(s->pitch(), 0);
}

TEST_F(AudioSourceTest, StopsWhenItsObjectGoesInactiveAndPlaysOnAwake) {
  AudioSource* looped = Source(ClipOf(0.2f));
  // A loop cannot run out by itself, so the stop seen below can only come from SetActive.
  looped->SetLoop(true);
  looped->Play();
  looped->gameObject().SetActive(false);
  EXPECT_FALSE(looped->isPlaying());
  looped->Play();
  EXPECT_FALSE(looped->isPlaying()) << "an inactive source does not start";

  Object* o = scene.CreateObject("wind");
  AudioSource* wind = o->AddComponent<AudioSource>();
  wind->SetClip(ClipOf(1));
  wind->SetLoop(true);
  wind->playOnAwake = true;
  EXPECT_FALSE(wind->isPlaying()) << "it woke before it was told to play on waking";
  scene.Frame(kFrame);
  EXPECT_TRUE(wind->isPlaying()) << "so it starts at its first frame";
  o->SetActive(false);
  EXPECT_FALSE(wind->isPlaying());
  // No frame runs before the next check: becoming active starts the clip at once, unlike the first
  // start above, which waited for a frame.
  o->SetActive(true);
  EXPECT_TRUE(wind->isPlaying()) << "plays whenever it becomes active";
}

// Uses no fixture, so the scene's audio service is left unset; setting a clip, playing, running a
// frame and ending it must all work without a backend.
TEST(AudioSourceWithoutService, IsSilentAndNeverPlays) {
  Scene scene;
  AudioSource* s = scene.CreateObject("voice")->AddComponent<AudioSource>();
  s->SetClip(ClipOf(0.5f));
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  scene.Frame(kFrame);
  AudioSource::EndFrame(scene);
}

class AudioSourceEvents : public AudioSourceTest {
 protected:
  AudioSourceEvents() : file(std::tmpfile()), events(file, &scene.time()) { scene.services().events = &events; }
  ~AudioSourceEvents() override { std::fclose(file); }
  std::vector<std::string> Lines() {
    // The stream is both written and read, so it must be flushed and repositioned before reading.
    // Rewinding makes each call return the whole log so far, with the newline kept on each line.
    std::fflush(file);
    std::rewind(file);
    std::vector<std::string> out;
    char buf[512];
    while (std::fgets(buf, sizeof buf, file)) out.emplace_back(buf);
    return out;
  }
  // Must stay declared before events, which is constructed from it; members are initialised in the
  // order of declaration.
  std::FILE* file;
  EventLog events;
};

TEST_F(AudioSourceEvents, EachStartIsReportedAtTheFrameEndWithTheSettingsItWasLeftAt) {
  scene.Frame(0.5f);
  AudioSource* s = Source(ClipOf(0.5f, "coin"));
  s->Play();
  s->SetVolume(0.25f);  // set right after the start, as callers of one-shots do
  s->SetPitch(1.5f);
  EXPECT_TRUE(Lines().empty()) << "nothing before the frame ends";
  AudioSource::EndFrame(scene);
  scene.Frame(kFrame);
  AudioSource::EndFrame(scene);
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 1u) << "one start, one line";
  // The time is that of the frame in which the sound started, while volume and pitch are those set
  // after Play. The second EndFrame adds no line.
  EXPECT_EQ(lines[0], "{\"t\":0.5000,\"ev\":\"sound\",\"clip\":\"coin\",\"volume\":0.25,\"pitch\":1.5}\n");
}

}  // namespace
}  // namespace sledrun
