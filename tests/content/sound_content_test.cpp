// The scene author's sound settings: Data's clips, the forest object the registry finds, its wind
// playing from the start, and the sled's physical voice.
#include "content/sound_content.h"

#include <gtest/gtest.h>

#include "audio/forest_sound_controller.h"
#include "audio/phys_sound.h"
#include "content/sound_library.h"
#include "core/data.h"
#include "core/globals.h"
#include "platform/headless/silent_audio.h"

namespace sledrun {
namespace {

// Checks the sound settings that are written by code. The first test builds the content inside a
// scene with a silent audio service, compares Data's clips with the shared library and then runs
// frames to see that the wind keeps playing. The second needs no audio service: it authors a
// sled's PhysSound and samples its volume curve directly.
TEST(SoundContentTest, FillsDataAndBuildsTheForest) {
  // Declared before the scene, which holds a pointer to it, so that it is destroyed after the
  // scene.
  SilentAudio audio;
  Scene scene;
  scene.services().audio = &audio;
  Data* data = nullptr;
  Object* built = nullptr;
  // The lambda builds the objects and hands data and built out through its captures; both are null
  // until it has run.
  scene.Instantiate([&](Scene& s) {
    Object* controller = s.CreateObject("GameController");
    data = controller->AddComponent<Data>();
    built = BuildSoundContent(s, *data);
    return controller;
  });
  const SoundLibrary& lib = Sounds();
  EXPECT_EQ(data->snd_Crash, lib.crash);
  EXPECT_EQ(data->snd_ImpactPaper, lib.impactPaper);
  EXPECT_EQ(data->snd_ImpactSlighHollow, lib.impactSlighHollow);
  EXPECT_EQ(data->snd_Coin, lib.coin);
  EXPECT_EQ(data->snd_Bonus, lib.bonus);
  EXPECT_EQ(data->snd_UnlockPlayer, lib.unlockPlayer);
  EXPECT_EQ(data->snd_RewardedCoins, lib.rewardedCoins);

  ForestSoundController* forest = built->GetComponent<ForestSoundController>();
  ASSERT_NE(forest, nullptr);
  EXPECT_EQ(forest->gameObject().name, "ForestSoundController");
  ASSERT_TRUE(forest->aSrc_Ambience_Wind);
  EXPECT_TRUE(forest->aSrc_Ambience_Wind->isPlaying()) << "the wind blows from the start";
  EXPECT_TRUE(forest->aSrc_Ambience_Wind->loop());
  for (const auto* group : {&forest->clips_Birds, &forest->clips_Crows, &forest->clips_Nightjar, &forest->clips_Owl,
                            &forest->clips_Thunder, &forest->clips_Wolf, &forest->clips_WoodCrackling,
                            &forest->clips_Woodpecker}) {
    EXPECT_GE(group->size(), 2u);
  }
  // Twenty seconds of the wind: still going round.
  for (int i = 0; i < 200; ++i) scene.Frame(0.1f);
  EXPECT_TRUE(forest->aSrc_Ambience_Wind->isPlaying());
}

TEST(SoundContentTest, TheSledSoundsLouderTheHarderItHits) {
  Scene scene;
  PhysSound* ps = scene.CreateObject("sled")->AddComponent<PhysSound>();
  AuthorSledPhysSound(*ps);
  EXPECT_EQ(ps->clips_Impact, Sounds().sledImpacts);
  EXPECT_EQ(ps->clip_scrape, Sounds().scrape);
  // Below any volume, so that silence at speed 0 still counts as a rise.
  float last = -1;
  for (float speed : {0.0f, 2.0f, 5.0f, 8.0f, 12.5f}) {
    // The curve is read at 0.08 times the speed: 5 gives 0.4, and 12.5 gives exactly 1, where the
    // volume must be full.
    const float v = ps->impactVolumeByOverloud.Evaluate(0.08f * speed);
    EXPECT_GT(v, last) << speed;
    EXPECT_LE(v, 1);
    last = v;
  }
  EXPECT_LT(ps->impactVolumeByOverloud.Evaluate(0.08f * 1), 0.15f) << "a touch is near silent";
  EXPECT_EQ(ps->impactVolumeByOverloud.Evaluate(0.08f * 12.5f), 1) << "a hard landing is full";
}

}  // namespace
}  // namespace sledrun
