// SoundLibrary: every clip of the game, synthesized in code from seeds, so the same clips come out
// of every build and no sample file ships with the game.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/audio_clip.h"

namespace sledrun {

struct SoundLibrary {
  using Clip = std::shared_ptr<AudioClip>;
  using Clips = std::vector<Clip>;

  // Data's clips.
  Clip crash;
  Clip impactPaper;
  Clip impactSlighHollow;
  Clip coin;
  Clip bonus;
  Clip unlockPlayer;
  Clip rewardedCoins;
  // Clips of the rider, the finish, the plane and the creatures.
  Clips sledImpacts;  // the sled's impact sounds
  Clip scrape;        // loop
  Clip finish;
  Clip engine;  // loop
  Clip lowFuelWarning;
  Clips birdPain;
  Clips birdFlap;
  Clips footsteps;
  // The forest.
  Clip wind;  // loop
  Clips birds;
  Clips crows;
  Clips woodpecker;
  Clips nightjar;
  Clips owl;
  Clips wolf;
  Clips thunder;
  Clips woodCrackling;

  Clips All() const;
};

// One clip's name and its synthesis, whose samples in -1..1 the clip keeps as 16-bit PCM.
struct ClipRecipe {
  std::string name;
  std::function<std::vector<float>()> make;
};
// Every clip's recipe, in the order of SoundLibrary::All.
std::vector<ClipRecipe> ClipRecipes();

// Makes every clip afresh, at once, on this many threads (0: the CPUs the process may use, at most 8;
// one where the build has no worker threads); the result is the same on every run and with any number
// of threads.
SoundLibrary SynthesizeSoundLibrary(unsigned threads = 0);

// The game's clips, shared by every scene of the process. Each is made when first needed, so a scene
// can be built without waiting for any of them: the wind loop, which the menu plays from its first
// frames but is heard only once the sound device opens, starts being made on a thread of its own at
// once (where there are none, it is the backlog's first job), and the rest wait in the backlog.
const SoundLibrary& Sounds();

}  // namespace sledrun
