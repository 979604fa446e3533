// The forest's background: the drifting wind, animal calls by time of day, thunder only under an
// overcast sky, and crackling only among more than six trunks, each on its own 2..14 s timer.
#include "audio/forest_sound_controller.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/globals.h"
#include "platform/engine/event_log.h"
#include "platform/engine/scene.h"
#include "player/player.h"
#include "platform/headless/silent_audio.h"
#include "util/random.h"

namespace sledrun {
namespace {

// Plays the forest's sounds in a real Scene over a silent audio backend and judges them by the
// event log. Run advances the scene frame by frame, the sounds that start are logged to a
// temporary file, and Starts parses that file back into one record per sound. Starts reads from
// the beginning each time, so a test that looks at a later stretch must remember how many records
// it had already seen. The random seed is fixed, which makes timers, clips, volumes and pitches
// repeatable.
struct Start {
  double t;
  std::string clip;
  float volume, pitch;
};

// Holds one object that carries both the wind's source and the controller, as the controller needs
// that source assigned before the first frame runs.
class ForestTest : public ::testing::Test {
 protected:
  ForestTest() : file(std::tmpfile()), events(file, &scene.time()) {
    // Seeding comes before the components are made, so every draw they take is from the repeatable
    // sequence.
    scene.random().Seed(7);
    scene.services().audio = &audio;
    scene.services().events = &events;
    Object* o = scene.CreateObject("ForestSoundController");
    wind = o->AddComponent<AudioSource>();
    wind->SetClip(Clip("wind", 8));
    // The wind clip lasts 8 s and the tests run for minutes, so it has to loop to remain audible
    // throughout.
    wind->SetLoop(true);
    wind->playOnAwake = true;
    forest = o->AddComponent<ForestSoundController>();
    forest->aSrc_Ambience_Wind = wind;
    // Two short clips per group, so a call is never refused for its predecessor still playing.
    for (auto [group, name] : {std::pair{&forest->clips_Birds, "birds"}, {&forest->clips_Crows, "crows"},
                               {&forest->clips_Woodpecker, "woodpecker"}, {&forest->clips_Nightjar, "nightjar"},
                               {&forest->clips_Owl, "owl"}, {&forest->clips_Wolf, "wolf"},
                               {&forest->clips_Thunder, "thunder"}, {&forest->clips_WoodCrackling, "crackling"}}) {
      *group = {Clip(name, 0.05f), Clip(name, 0.05f)};
    }
  }
  // Closing a file made by tmpfile also deletes it.
  ~ForestTest() override { std::fclose(file); }

  // The sample count is the length times 44100, so 0.05 s gives 2205 samples, all of the same
  // value.
  static std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds) {
    return AudioClip::Create(name, std::vector<float>(static_cast<size_t>(seconds * 44100), 0.1f));
  }
  // Time is simulated, so 120 s at the default step is about 2400 quick frames.
  // AudioSource::EndFrame follows every scene frame, after the components have had their turn.
  void Run(float seconds, float frame = 0.05f) {
    for (float t = 0; t < seconds; t += frame) {
      scene.Frame(frame);
      AudioSource::EndFrame(scene);
    }
  }
  std::vector<Start> Starts(const std::string& clip = "") {
    // A stream open for both writing and reading needs a flush or a reposition before it is read
    // after a write. The loop below then reads to the end of the file, which is what lets the log
    // go on writing there; leaving the loop early would break that.
    std::fflush(file);
    std::rewind(file);
    std::vector<Start> out;
    char line[512];
    while (std::fgets(line, sizeof line, file)) {
      Start s{};
      char name[64];
      // Only lines that yield all four values count, so other kinds of events are skipped. The
      // pattern depends on the order of the fields in the log, and %63 leaves room in name for the
      // terminating zero.
      if (std::sscanf(line, "{\"t\":%lf,\"ev\":\"sound\",\"clip\":\"%63[^\"]\",\"volume\":%f,\"pitch\":%f", &s.t, name,
                      &s.volume, &s.pitch) == 4) {
        s.clip = name;
        if (clip.empty() || s.clip == clip) out.push_back(s);
      }
    }
    return out;
  }
  std::vector<Ref<Object>> Trunks(std::initializer_list<float> xs) {
    std::vector<Ref<Object>> out;
    for (float x : xs) {
      Object* o = scene.CreateObject("trunk");
      o->SetPosition({x, 3, 0});
      out.emplace_back(o);
    }
    return out;
  }

  // Declared before scene and so destroyed after it, because the scene's services keep a pointer
  // to it.
  SilentAudio audio;
  Scene scene;
  // Must stay between scene and events: members are initialised in the order they are declared,
  // and events is built from this file and the scene's clock.
  std::FILE* file;
  EventLog events;
  AudioSource* wind;
  ForestSoundController* forest;
};

TEST_F(ForestTest, TheThreeTimersStartTwoToFourteenSecondsAhead) {
  // One frame is enough for the timers to be drawn. It also moves the clock by 0.05 s, hence the
  // upper bound of 14.05 instead of 14.
  scene.Frame(0.05f);
  for (float next : {forest->nextSoundTime, forest->nextThunderTime, forest->nextWoodCracklingTime}) {
    EXPECT_GE(next, 2.0f);
    EXPECT_LE(next, 14.05f);
  }
  EXPECT_NE(forest->nextSoundTime, forest->nextThunderTime) << "three separate draws";
}

TEST_F(ForestTest, NoThunderUnderASunOrMoonAndRegularThunderUnderClouds) {
  forest->isSunny = true;
  // 120 s covers at least eight of the longest intervals, so silence cannot come from a timer that
  // was never due.
  Run(120);
  EXPECT_TRUE(Starts("thunder").empty());

  forest->isSunny = false;
  const double from = scene.time().realtimeSinceStartup;
  Run(120);
  const std::vector<Start> claps = Starts("thunder");
  // Integer division gives 8: even if every gap lasted the full 14 s, eight claps would take only
  // 112 s.
  ASSERT_GE(claps.size(), 120u / 14);
  // The first overcast check comes within one interval of the switch; then one every 2 to 14 s.
  EXPECT_LE(claps.front().t - from, 14.1);
  // A timer fires on the first frame at or after its time, which can be one 0.05 s step late. That
  // explains 14.06, and 1.99 leaves a little for rounding.
  for (size_t i = 1; i < claps.size(); ++i) {
    const double gap = claps[i].t - claps[i - 1].t;
    EXPECT_GE(gap, 1.99) << i;
    EXPECT_LE(gap, 14.06) << i;
  }
  for (const Start& s : claps) {
    EXPECT_GE(s.volume, 0.1f);
    EXPECT_LE(s.volume, 0.5f);
    EXPECT_GE(s.pitch, 0.8f);
    EXPECT_LE(s.pitch, 1.2f);
  }
}

TEST_F(ForestTest, AnimalsByTimeOfDayAtTheirOwnVolumesAndPitches) {
  // The lowest and highest volume, then the lowest and highest pitch, allowed for one kind of
  // animal.
  struct Range2 {
    float v0, v1, p0, p1;
  };
  const std::map<std::string, Range2> ranges = {
      {"birds", {0.3f, 0.7f, 0.8f, 1.2f}},    {"crows", {0.2f, 0.4f, 0.9f, 1.1f}},
      {"woodpecker", {0.1f, 0.3f, 0.95f, 1.05f}}, {"nightjar", {0.14f, 0.5f, 0.8f, 1.2f}},
      {"owl", {0.2f, 0.5f, 0.8f, 1.2f}},      {"wolf", {0.02f, 0.16f, 0.9f, 1.1f}},
  };
  const std::set<std::string> day{"birds", "crows", "woodpecker"}, night{"nightjar", "owl", "wolf"};
  // Marks where the previous time of day ended in the log, so each pass judges only its own calls.
  size_t seen = 0;
  forest->isSunny = true;
  for (int dayTime : {0, 1, 2, 3}) {
    forest->dayTime = dayTime;
    // With gaps of at most 14 s this gives about fourteen calls or more, enough for all three
    // kinds of the group to turn up.
    Run(200);
    std::set<std::string> heard;
    const std::vector<Start> all = Starts();
    for (size_t i = seen; i < all.size(); ++i) {
      const Start& s = all[i];
      // The wind's own start is logged too, but it has no entry in ranges, and at() throws for an
      // unknown clip. Thunder and crackling stay out because the sky is sunny and no trunks are
      // set.
      if (s.clip == "wind") continue;
      heard.insert(s.clip);
      const Range2& r = ranges.at(s.clip);
      EXPECT_TRUE(s.volume >= r.v0 && s.volume <= r.v1) << s.clip << " volume " << s.volume;
      EXPECT_TRUE(s.pitch >= r.p0 && s.pitch <= r.p1) << s.clip << " pitch " << s.pitch;
    }
    seen = all.size();
    EXPECT_EQ(heard, dayTime <= 1 ? day : night) << "dayTime " << dayTime;
  }
}

TEST_F(ForestTest, ARefusedCallStillReArmsItsTimer) {
  forest->dayTime = 0;
  const auto longCall = Clip("song", 100);
  // All three daytime groups get the same clip, so whichever group is drawn meets the same song.
  // At 100 s it outlasts the 60 s run, leaving exactly one start.
  forest->clips_Birds = forest->clips_Crows = forest->clips_Woodpecker = {longCall};
  Run(60);
  EXPECT_EQ(Starts("song").size(), 1u) << "every later call is refused while the first plays";
  EXPECT_GT(forest->nextSoundTime, scene.time().time) << "but the timer keeps running";
  EXPECT_LE(forest->nextSoundTime, scene.time().time + 14);
}

TEST(ForestCrackling, NeedsMoreThanSixTrunksWithinTwentyUnits) {
  Scene scene;
  auto trunksAt = [&](std::initializer_list<float> xs) {
    std::vector<Ref<Object>> out;
    for (float x : xs) {
      Object* o = scene.CreateObject("trunk");
      o->SetPosition({x, 50, 0});  // only x counts
      out.emplace_back(o);
    }
    return out;
  };
  struct Case {
    std::vector<Ref<Object>> trunks;
    bool crackles;
  };
  // Six near trunks are too few and seven are enough. The third case lists nine, but 20, -20 and
  // 45 drop out because the distance must be strictly below 20, leaving six.
  const Case cases[] = {
      {trunksAt({1, 2, 3, -4, -5, 19.9f}), false},
      {trunksAt({1, 2, 3, -4, -5, 19.9f, -19.9f}), true},
      {trunksAt({1, 2, 3, -4, -5, 19.9f, 20, -20, 45}), false},  // 20 units away is too far
      {{}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ForestSoundController::IsWoodCracklingPosibility(c.trunks, {0, 0}), c.crackles) << c.trunks.size();
  }
  // A trunk that is gone with its level does not count.
  std::vector<Ref<Object>> seven = trunksAt({0, 0, 0, 0, 0, 0, 0});
  // The list still has seven entries, all at the rider's place, but the first refers to a
  // destroyed object once the flush is done. Only six are left to count, so the result turns
  // false.
  scene.Destroy(seven[0].get());
  scene.FlushDestroyed();
  EXPECT_FALSE(ForestSoundController::IsWoodCracklingPosibility(seven, {0, 0}));
}

TEST_F(ForestTest, WoodCracklesNearTheRiderAmongSevenTrunks) {
  // The registry's rider, whose figure has gone as after a crash: the sled is where the rider is.
  Object* rider = scene.CreateObject("Player");
  Globals::Of(scene).player = rider->AddComponent<Player>();
  Object* figure = scene.CreateObject("Character", rider);
  figure->tag = "Character";
  figure->SetActive(false);
  rider->SetPosition({100, 2, 0});
  forest->treeTrunks = Trunks({95, 97, 99, 101, 103, 105});
  Run(60);
  EXPECT_TRUE(Starts("crackling").empty()) << "six trunks";
  // The seventh trunk is 10 units from the rider at x 100, well within reach, and is the only
  // change from the silent run before.
  forest->treeTrunks = Trunks({95, 97, 99, 101, 103, 105, 110});
  Run(60);
  const std::vector<Start> cracks = Starts("crackling");
  // Integer division gives 4, the fewest starts possible in 60 s with gaps of up to 14 s.
  ASSERT_GE(cracks.size(), 60u / 14);
  // Unlike the animals and the thunder, crackling has no random range, so its volume and pitch are
  // compared exactly.
  EXPECT_EQ(cracks[0].volume, 1);
  EXPECT_EQ(cracks[0].pitch, 1);
  // At x 200 the nearest trunk, at 110, is 90 units away, so no trunk counts any more.
  rider->SetPosition({200, 2, 0});
  const size_t before = Starts("crackling").size();
  Run(60);
  EXPECT_EQ(Starts("crackling").size(), before) << "the rider has left the stand";
}

TEST_F(ForestTest, TheWindDriftsWithinItsRangesAndHoldsWhilePaused) {
  Run(1);
  EXPECT_TRUE(wind->isPlaying());
  // The extremes start outside the allowed ranges, so the first sample replaces them all.
  float vMin = 1, vMax = 0, pMin = 9, pMax = 0;
  for (int i = 0; i < 600; ++i) {
    // A length equal to the step makes exactly one frame, so the wind is sampled after each of 600
    // frames, 60 s in all.
    Run(0.1f, 0.1f);
    vMin = std::min(vMin, wind->volume()), vMax = std::max(vMax, wind->volume());
    pMin = std::min(pMin, wind->pitch()), pMax = std::max(pMax, wind->pitch());
  }
  EXPECT_GE(vMin, 0.05f);
  EXPECT_LE(vMax, 0.12f);
  EXPECT_GE(pMin, 0.8f);
  EXPECT_LE(pMax, 1.1f);
  EXPECT_GT(vMax - vMin, 0.02f) << "it drifts";
  EXPECT_GT(pMax - pMin, 0.05f);

  // With a time scale of 0 frames still run but game time stands still. The 30 s below exceed the
  // longest interval of 14 s, so a timer that followed real time would have fired and changed the
  // count.
  scene.time().timeScale = 0;
  const float v = wind->volume(), p = wind->pitch();
  const size_t calls = Starts().size();
  Run(30);
  EXPECT_EQ(wind->volume(), v);
  EXPECT_EQ(wind->pitch(), p);
  EXPECT_EQ(Starts().size(), calls) << "no timer fires while the game stands still";
}

}  // namespace
}  // namespace sledrun
