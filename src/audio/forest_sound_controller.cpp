// Each timer is re-armed whether or not it made a sound, so a refused or skipped call never bunches
// the next ones up.
#include "audio/forest_sound_controller.h"

#include <cmath>

#include "core/sound.h"
#include "core/globals.h"
#include "platform/engine/scene.h"
#include "util/extension_method.h"
#include "util/perlin.h"
#include "util/random.h"
#include "util/sys.h"

namespace sledrun {
namespace {

// All three timers draw from this one spread, each separately, so they drift apart instead of
// firing together.
float NextDelay(Random& random) { return random.Range(2.0f, 14.0f); }

// Draws the clip, then volume, then pitch from the scene's generator. An empty group returns
// before any draw, so it is silent and leaves the random sequence as it was.
void PlayFrom(Scene& scene, const ForestSoundController::Clips& group, Range volume, Range pitch) {
  if (group.empty()) return;
  Sound* sound = Sound::PlayClip(scene, ExtensionMethod::GetRandom(scene.random(), group), 1);
  sound->SetVolume(volume.GetRandom(scene.random()));
  sound->SetPitch(pitch.GetRandom(scene.random()));
}

}  // namespace

bool ForestSoundController::RiderPosition(Vec2& out) const {
  // The registry's rider, also after a crash has thrown its figure off: the sled is where it was.
  // Between a rebuild's destroy and the new rider there is none.
  const Object* rider = Globals::Of(scene()).player.object();
  // On false, out keeps its old value, so callers must test the result before using it.
  if (!rider) return false;
  const Vec3 p = rider->position();
  out = {p.x, p.y};
  return true;
}

bool ForestSoundController::IsWoodCracklingPosibility(const std::vector<Ref<Object>>& goArr, Vec2 playerPos) {
  int near = 0;
  // Height is ignored and empty references are skipped. With the rider at x 100, only trunks
  // strictly between 80 and 120 count, and the seventh makes it true.
  for (const Ref<Object>& go : goArr)
    if (go && std::fabs(go->position().x - playerPos.x) < 20) ++near;
  return near > 6;
}

// Without these first delays the timers would stand at 0 and all fall due in the first update
// after time 0.
void ForestSoundController::Start() {
  const float t = static_cast<float>(time().time);
  nextSoundTime = t + NextDelay(scene().random());
  nextThunderTime = t + NextDelay(scene().random());
  nextWoodCracklingTime = t + NextDelay(scene().random());
}

// One draw picks the kind within the day or night set: dayTime 2 with k 1 gives an owl. If that
// kind has no clips the turn passes silently, with no other kind tried.
void ForestSoundController::PlayAnimalCall() {
  const int k = scene().random().Range(0, 3);
  if (dayTime <= 1) {
    if (k == 0) PlayFrom(scene(), clips_Birds, {0.3f, 0.7f}, {0.8f, 1.2f});
    if (k == 1) PlayFrom(scene(), clips_Crows, {0.2f, 0.4f}, {0.9f, 1.1f});
    if (k == 2) PlayFrom(scene(), clips_Woodpecker, {0.1f, 0.3f}, {0.95f, 1.05f});
  } else {
    if (k == 0) PlayFrom(scene(), clips_Nightjar, {0.14f, 0.5f}, {0.8f, 1.2f});
    if (k == 1) PlayFrom(scene(), clips_Owl, {0.2f, 0.5f}, {0.8f, 1.2f});
    if (k == 2) PlayFrom(scene(), clips_Wolf, {0.02f, 0.16f}, {0.9f, 1.1f});
  }
}

void ForestSoundController::Update() {
  const float t = static_cast<float>(time().time);
  if (AudioSource* wind = aSrc_Ambience_Wind.get()) {
    // Volume and pitch read the noise at different rates, so they don't rise and fall in step.
    wind->SetVolume(Sys::Lerp(0.05f, 0.12f, Perlin(0.3f * t, 0)));
    wind->SetPitch(Sys::Lerp(0.8f, 1.1f, Perlin(0.4f * t, 0)));
  }
  if (t > nextSoundTime) {
    PlayAnimalCall();
    nextSoundTime = t + NextDelay(scene().random());
  }
  if (t > nextThunderTime) {
    if (!isSunny) PlayFrom(scene(), clips_Thunder, {0.1f, 0.5f}, {0.8f, 1.2f});
    nextThunderTime = t + NextDelay(scene().random());
  }
  if (t > nextWoodCracklingTime) {
    Vec2 rider;
    // The position must be filled in before the trunks are counted around it, so the order of
    // these tests matters.
    if (RiderPosition(rider) && IsWoodCracklingPosibility(treeTrunks, rider) && !clips_WoodCrackling.empty()) {
      Sound* sound = Sound::PlayClip(scene(), ExtensionMethod::GetRandom(scene().random(), clips_WoodCrackling), 1);
      sound->SetVolume(1);
      sound->SetPitch(1);
    }
    nextWoodCracklingTime = t + NextDelay(scene().random());
  }
  oldGameState = Globals::Of(scene()).gameState;
}

}  // namespace sledrun
