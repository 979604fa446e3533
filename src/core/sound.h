// Sound: the one way to play a one-shot clip. Each start gets a player object that leaves when its
// clip has finished (switched off, kept for a later start); a clip already playing as often as the
// caller allows is refused.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/audio_clip.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "util/vec.h"

namespace sledrun {

class Scene;

class Sound : public Component {
 public:
  // Every player that is playing in the scene, across level rebuilds.
  static std::vector<Ref<Sound>>& soundCollection(const Scene& scene);

  int id = 0;            // identity of the clip it plays
  Ref<AudioSource> aSrc;  // empty when the start was refused
  float interval = 0;

  // Starts clip on a player of its own unless maxInstances or more players of it are playing. Returns
  // the player either way; a refused one has no voice (and is the same for every refusal).
  static Sound* PlayClip(Scene& scene, const std::shared_ptr<AudioClip>& clip, int maxInstances);

  // The fade of a sound made at `at` by its distance d (x-y plane) to the main camera: lerp(1, 0, 0.05 d),
  // silent from 20 units on, and silent while there is no camera to hear it.
  static float DistanceFade(const Scene& scene, Vec3 at);

  // Do nothing on a refused player.
  void SetVolume(float volume);
  void SetPitch(float pitch);

  void LateUpdate() override;
  void OnDestroy() override;
};

}  // namespace sledrun
