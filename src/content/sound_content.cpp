// Impact curves: x is 0.08 times the hit speed (1 at 12.5 units per second) or 0.002 times the spin
// in degrees per second; a gentle touch is near silent, a hard landing full.
#include "content/sound_content.h"

#include "audio/forest_sound_controller.h"
#include "audio/phys_sound.h"
#include "content/sound_library.h"
#include "core/data.h"
#include "platform/engine/audio_source.h"

namespace sledrun {

// Hands the shared library's clips to whatever plays them: Data's fields, the wind source and the
// forest controller here, the sled's PhysSound in the function below. Both functions read the one
// library that Sounds() keeps for the process, so another scene reuses the same clips. They only
// fill in settings and leave playing to the components.
Object* BuildSoundContent(Scene& scene, Data& data) {
  const SoundLibrary& lib = Sounds();
  data.snd_Crash = lib.crash;
  data.snd_ImpactPaper = lib.impactPaper;
  data.snd_ImpactSlighHollow = lib.impactSlighHollow;
  data.snd_Coin = lib.coin;
  data.snd_Bonus = lib.bonus;
  data.snd_UnlockPlayer = lib.unlockPlayer;
  data.snd_RewardedCoins = lib.rewardedCoins;

  Object* object = scene.CreateObject("ForestSoundController");
  AudioSource* wind = object->AddComponent<AudioSource>();
  wind->SetClip(lib.wind);
  wind->SetLoop(true);
  // The starting volume lies inside range_WindVolume, set below as 0.05 to 0.12.
  wind->SetVolume(0.08f);
  wind->playOnAwake = true;
  auto* forest = object->AddComponent<ForestSoundController>();
  forest->aSrc_Ambience_Wind = wind;
  forest->clips_Birds = lib.birds;
  forest->clips_Crows = lib.crows;
  forest->clips_Nightjar = lib.nightjar;
  forest->clips_Owl = lib.owl;
  forest->clips_Thunder = lib.thunder;
  forest->clips_Wolf = lib.wolf;
  forest->clips_WoodCrackling = lib.woodCrackling;
  forest->clips_Woodpecker = lib.woodpecker;
  forest->range_WindVolume = {0.05f, 0.12f};
  return object;
}

void AuthorSledPhysSound(PhysSound& physSound) {
  const SoundLibrary& lib = Sounds();
  physSound.impactType = ImpactType::AllImpact;
  physSound.clips_Impact = lib.sledImpacts;
  physSound.clip_scrape = lib.scrape;
  // A hit at 6.25 units per second gives x = 0.5 and so a volume of 0.7.
  physSound.impactVolumeByOverloud = ResponseCurve::Smooth({{0, 0}, {0.15f, 0.15f}, {0.5f, 0.7f}, {1, 1}});
  // Pitch keeps rising up to x = 1.2, or 15 units per second, beyond the point where volume is
  // already full.
  physSound.impactPitchByOverloud = ResponseCurve::Smooth({{0, 0.15f}, {0.6f, 0.6f}, {1.2f, 0.9f}});
  physSound.minPitch = 0.7f;
  physSound.maxPitch = 1.2f;
}

}  // namespace sledrun
