// The scene author's sound settings: which clip goes where, and how loud and bright impacts are.
#pragma once

#include "platform/engine/scene.h"

namespace sledrun {

class Data;
class PhysSound;

// Fills Data's clips and builds the "ForestSoundController" object: the wind loop (looping, playing
// from the scene's start) and every animal, thunder and crackling group. Call it while building the
// start-up scene, so that Globals finds the object when it wakes. The clips are synthesized on the
// first call of the process.
Object* BuildSoundContent(Scene& scene, Data& data);

// The sled's impact clips, scrape loop, response curves and pitch range, for the rider templates.
void AuthorSledPhysSound(PhysSound& physSound);

}  // namespace sledrun
