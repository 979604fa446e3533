// Each clip is one job with its own seed, so the jobs may run in any order on any thread, at start-up
// or while the game runs, and still give the same samples.
#include "content/sound_library.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>

#include "content/backlog.h"
#include "content/sounds/animal_sounds.h"
#include "content/sounds/creature_sounds.h"
#include "content/sounds/forest_sounds.h"
#include "content/sounds/impact_sounds.h"
#include "content/sounds/pickup_sounds.h"
#include "content/sounds/vehicle_sounds.h"
#include "platform/cpus.h"
#include "util/workers.h"

namespace sledrun {
namespace {

constexpr unsigned kMaxWorkers = 8;

struct Job {
  std::string name;
  std::function<synth::Samples()> make;
  SoundLibrary::Clip* into;
};

// Appends count jobs named name_1 .. name_count, seeded 0 .. count - 1.
void Family(std::vector<Job>& jobs, SoundLibrary::Clips& into, const std::string& name, int count,
            synth::Samples (*make)(uint32_t)) {
  into.resize(static_cast<size_t>(count));
  for (int k = 0; k < count; ++k) {
    jobs.push_back({name + "_" + std::to_string(k + 1), [make, k] { return make(static_cast<uint32_t>(k)); },
                    &into[static_cast<size_t>(k)]});
  }
}

}  // namespace

SoundLibrary::Clips SoundLibrary::All() const {
  Clips all{crash, impactPaper, impactSlighHollow, coin, bonus, unlockPlayer, rewardedCoins,
            scrape, finish, engine, lowFuelWarning, wind};
  for (const Clips* group : {&sledImpacts, &birdPain, &birdFlap, &footsteps, &birds, &crows, &woodpecker, &nightjar,
                             &owl, &wolf, &thunder, &woodCrackling}) {
    all.insert(all.end(), group->begin(), group->end());
  }
  return all;
}

namespace {

// Every clip of the library, each to be made into its field of lib, in the order their identities are
// handed out (the same on every run, whatever is made first).
std::vector<Job> Jobs(SoundLibrary& lib) {
  using namespace synth;
  std::vector<Job> jobs = {
      {"crash", [] { return Crash(1); }, &lib.crash},
      {"impact_paper", [] { return ImpactPaper(1); }, &lib.impactPaper},
      {"impact_hollow", [] { return HollowImpact(1); }, &lib.impactSlighHollow},
      {"coin", [] { return Coin(); }, &lib.coin},
      {"bonus", [] { return Bonus(); }, &lib.bonus},
      {"unlock_player", [] { return UnlockPlayer(1); }, &lib.unlockPlayer},
      {"rewarded_coins", [] { return RewardedCoins(1); }, &lib.rewardedCoins},
      {"scrape", [] { return ScrapeLoop(1); }, &lib.scrape},
      {"finish", [] { return Finish(); }, &lib.finish},
      {"engine", [] { return EngineLoop(1); }, &lib.engine},
      {"low_fuel", [] { return LowFuelWarning(); }, &lib.lowFuelWarning},
      {"wind", [] { return WindLoop(1); }, &lib.wind},
  };
  Family(jobs, lib.sledImpacts, "sled_impact", 4, SledImpact);
  Family(jobs, lib.birdPain, "bird_pain", 3, BirdPain);
  Family(jobs, lib.birdFlap, "bird_flap", 4, BirdFlap);
  Family(jobs, lib.footsteps, "footstep", 4, HedgehogFootstep);
  Family(jobs, lib.birds, "birds", 4, SmallBirds);
  Family(jobs, lib.crows, "crow", 3, Crow);
  Family(jobs, lib.woodpecker, "woodpecker", 3, Woodpecker);
  Family(jobs, lib.nightjar, "nightjar", 2, Nightjar);
  Family(jobs, lib.owl, "owl", 3, Owl);
  Family(jobs, lib.wolf, "wolf", 3, Wolf);
  Family(jobs, lib.thunder, "thunder", 3, Thunder);
  Family(jobs, lib.woodCrackling, "wood_crackling", 3, WoodCrackling);
  return jobs;
}

SoundLibrary DeferredLibrary() {
  SoundLibrary lib;
  for (Job& job : Jobs(lib)) *job.into = AudioClip::CreateDeferred(std::move(job.name), std::move(job.make));
  return lib;
}

// The game's library, its clips queued behind the first frame, the wind already being made. The menu's
// wind voice holds its clip unmade until the sound device opens and asks for it. With worker threads the
// wind is made by then; without (the web) it is the backlog's first job, made in the frame after the
// first one, a frame before the device opens.
SoundLibrary BackloggedLibrary() {
  SoundLibrary lib = DeferredLibrary();
  MakeAtOnceInBackground([wind = lib.wind] { wind->Make(); });
  for (const SoundLibrary::Clip& clip : lib.All())
    if (clip != lib.wind) AddToBacklog([clip] { clip->Make(); });
  return lib;
}

}  // namespace

std::vector<ClipRecipe> ClipRecipes() {
  SoundLibrary unused;
  std::vector<ClipRecipe> recipes;
  for (Job& job : Jobs(unused)) recipes.push_back({std::move(job.name), std::move(job.make)});
  return recipes;
}

SoundLibrary SynthesizeSoundLibrary(unsigned threads) {
  SoundLibrary lib = DeferredLibrary();
  const SoundLibrary::Clips clips = lib.All();
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < clips.size(); i = next++) clips[i]->Make();
  };
  if (threads == 0) threads = std::clamp(UsableCpuCount(), 1u, kMaxWorkers);
  RunOnWorkers(threads, work);
  return lib;
}

const SoundLibrary& Sounds() {
  static const SoundLibrary library = BackloggedLibrary();
  return library;
}

}  // namespace sledrun
