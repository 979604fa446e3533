// The one-shot player: instance limits per clip, refused starts, and players that leave after their
// clip (or a pitch of 0) and are taken again, as new, by a later start.
#include "core/sound.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/engine/event_log.h"
#include "platform/engine/scene.h"
#include "platform/headless/silent_audio.h"

namespace sledrun {
namespace {

constexpr float kFrame = 1.0f / 120.0f;

std::shared_ptr<AudioClip> ClipOf(float seconds, const std::string& name) {
  return AudioClip::Create(name, std::vector<float>(static_cast<size_t>(seconds * 44100), 0.1f));
}

class SoundTest : public ::testing::Test {
 protected:
  SoundTest() : file(std::tmpfile()), events(file, &scene.time()) {
    scene.services().audio = &audio;
    scene.services().events = &events;
  }
  ~SoundTest() override { std::fclose(file); }

  int Playing(const std::shared_ptr<AudioClip>& clip) const {
    int n = 0;
    for (const Ref<Sound>& s : Sound::soundCollection(scene)) n += s && s->id == static_cast<int>(clip->id());
    return n;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      scene.Frame(kFrame);
      AudioSource::EndFrame(scene);
    }
  }
  std::string Log() {
    std::fflush(file);
    std::rewind(file);
    std::string out;
    char buf[512];
    while (std::fgets(buf, sizeof buf, file)) out += buf;
    return out;
  }

  SilentAudio audio;
  Scene scene;
  std::FILE* file;
  EventLog events;
};

TEST_F(SoundTest, ASecondStartInOneFrameIsRefusedAndIgnoresItsSettings) {
  const auto crash = ClipOf(0.5f, "crash");
  Sound* first = Sound::PlayClip(scene, crash, 1);
  Sound* second = Sound::PlayClip(scene, crash, 1);
  ASSERT_TRUE(first->aSrc);
  EXPECT_TRUE(first->aSrc->isPlaying());
  EXPECT_EQ(first->gameObject().name, "SoundPlayer_" + std::to_string(crash->id()));
  EXPECT_FALSE(second->aSrc) << "refused: no voice";
  second->SetVolume(0.1f);
  second->SetPitch(3);
  EXPECT_EQ(first->aSrc->volume(), 1);
  EXPECT_EQ(first->aSrc->pitch(), 1);
  EXPECT_EQ(Playing(crash), 1);

  EXPECT_FALSE(second->gameObject().activeSelf()) << "a refused player takes no step";
  Frames(1);
  EXPECT_EQ(Sound::PlayClip(scene, crash, 1), second) << "every refusal has the same answer";
  EXPECT_TRUE(first->aSrc->isPlaying());
  const std::string log = Log();
  EXPECT_NE(log.find("\"clip\":\"crash\",\"refused\":true}"), std::string::npos) << log;
  EXPECT_NE(log.find("\"clip\":\"crash\",\"volume\":1,\"pitch\":1}"), std::string::npos) << log;
}

TEST_F(SoundTest, TenCoinsPlayTogetherAndTheEleventhIsRefused) {
  const auto coin = ClipOf(0.5f, "coin");
  int refused = 0;
  for (int i = 0; i < 11; ++i) {
    Sound* s = Sound::PlayClip(scene, coin, 10);
    refused += !s->aSrc;
    s->SetPitch(1 + 0.01f * static_cast<float>(i));  // as a row of coins does
    Frames(2);  // all eleven within the clip's length
  }
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(Playing(coin), 10);
  // Once the first has finished there is room again.
  Frames(40);
  EXPECT_LT(Playing(coin), 10);
  EXPECT_TRUE(Sound::PlayClip(scene, coin, 10)->aSrc);
  // Other clips have their own count.
  EXPECT_TRUE(Sound::PlayClip(scene, ClipOf(0.5f, "bonus"), 1)->aSrc);
}

TEST_F(SoundTest, APlayerLeavesWhenItsClipEnds) {
  const auto clip = ClipOf(0.25f, "flap");
  Sound* s = Sound::PlayClip(scene, clip, 5);
  s->SetPitch(0.5f);  // 0.5 s at half speed
  Ref<Object> object = &s->gameObject();
  Frames(59);
  EXPECT_TRUE(object);
  EXPECT_EQ(Playing(clip), 1);
  Frames(2);
  EXPECT_FALSE(object->activeSelf()) << "the player is switched off";
  EXPECT_EQ(Playing(clip), 0);
  // The next start takes it again, as a new player would start: at full volume and normal pitch.
  s->SetVolume(0.3f);
  Sound* again = Sound::PlayClip(scene, ClipOf(0.5f, "owl"), 5);
  EXPECT_EQ(&again->gameObject(), object.get());
  ASSERT_TRUE(again->aSrc);
  EXPECT_TRUE(again->aSrc->isPlaying());
  EXPECT_EQ(again->aSrc->pitch(), 1);
  EXPECT_EQ(again->aSrc->volume(), 1);
  EXPECT_EQ(again->gameObject().name, "SoundPlayer_" + std::to_string(again->id));
  EXPECT_NE(again->id, static_cast<int>(clip->id()));
}

TEST_F(SoundTest, APitchOfZeroRemovesThePlayerAtTheEndOfTheFrame) {
  const auto clip = ClipOf(2, "owl");
  Sound* s = Sound::PlayClip(scene, clip, 1);
  Ref<Object> object = &s->gameObject();
  Frames(1);  // its first frame in the scene: it now takes the late step
  s->SetPitch(0);
  EXPECT_TRUE(s->aSrc->isPlaying()) << "a held clip still counts as playing";
  Frames(1);
  EXPECT_FALSE(object->activeSelf());
  EXPECT_FALSE(s->aSrc->isPlaying()) << "switching off stops the held voice";
  EXPECT_EQ(Playing(clip), 0);
}

TEST_F(SoundTest, PlayersOfAGoneSceneNoLongerCount) {
  const auto clip = ClipOf(5, "wolf");
  {
    SilentAudio otherAudio;
    Scene other;
    other.services().audio = &otherAudio;
    ASSERT_TRUE(Sound::PlayClip(other, clip, 1)->aSrc);
  }
  EXPECT_TRUE(Sound::PlayClip(scene, clip, 1)->aSrc);
}

}  // namespace
}  // namespace sledrun
