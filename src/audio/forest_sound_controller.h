// ForestSoundController: the forest's background: a drifting wind loop and, on three independent
// timers, animal calls by time of day, thunder under an overcast sky and wood crackling among trunks.
#pragma once

#include <memory>
#include <vector>

#include "core/state.h"
#include "platform/engine/audio_clip.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"
#include "util/range.h"
#include "util/vec.h"

namespace sledrun {

class ForestSoundController : public Component {
 public:
  using Clips = std::vector<std::shared_ptr<AudioClip>>;

  Ref<AudioSource> aSrc_Ambience_Wind;  // looping, playing from the scene's start
  Clips clips_Birds;
  Clips clips_Crows;
  Clips clips_Nightjar;
  Clips clips_Owl;
  Clips clips_Thunder;
  Clips clips_Wolf;
  Clips clips_WoodCrackling;
  Clips clips_Woodpecker;
  State oldGameState = State::menu;
  float nextSoundTime = 0;          // game time of the next animal call
  float nextThunderTime = 0;        // game time of the next thunder check
  float nextWoodCracklingTime = 0;  // game time of the next crackling check
  // Written by the level builder at every build.
  int dayTime = 0;      // the level's palette set 0..3: 0 and 1 are day, 2 and 3 night
  bool isSunny = true;  // a sun or moon is shown: no thunder (clear until a level says otherwise)
  std::vector<Ref<Object>> treeTrunks;
  Range range_WindVolume;

  // More than six of the objects lie within 20 units of playerPos in x.
  static bool IsWoodCracklingPosibility(const std::vector<Ref<Object>>& goArr, Vec2 playerPos);

  void Start() override;
  void Update() override;

 private:
  void PlayAnimalCall();
  // The rider's position (its figure's), false while there is no rider.
  bool RiderPosition(Vec2& out) const;
};

}  // namespace sledrun
