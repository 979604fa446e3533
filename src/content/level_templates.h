// The level's object templates: the level root with its containers, the sky backdrop, the gap cliffs and their
// shadow, the wall after the finish, the launch pad, the finish line, the ramp, the tooltip trigger
// and the stones.
#pragma once

#include <memory>
#include <vector>

#include "core/data.h"
#include "core/layers.h"
#include "platform/engine/scene.h"

namespace sledrun {

class AudioClip;

Template MakeLevelTemplate(const Data::ColorizedMaterials& m);
// The sky gradient: a 1 x 1 quad that the camera stretches over its view.
Template MakeSkyBackdropTemplate(const Data::ColorizedMaterials& m);
Template MakeTooltipTriggerTemplate();
// leftOfGap: the cliff that ends a segment (the gap is on its right).
Template MakeCliffTemplate(const Data::ColorizedMaterials& m, bool leftOfGap);
Template MakeCliffShadowTemplate();
Template MakeWallCliffTemplate(const Data::ColorizedMaterials& m);
Template MakeLaunchPadTemplate(const Data::ColorizedMaterials& m);
// finishClip may be empty: the line is then silent.
Template MakeFinishTriggerTemplate(const Data::ColorizedMaterials& m, std::shared_ptr<AudioClip> finishClip);
Template MakeRampTemplate(const Data::ColorizedMaterials& m);
// The obstacles are authored a tenth of their size on the road, standing on their origin.
std::vector<Template> MakeStoneTemplates(const Data::ColorizedMaterials& m);
std::vector<Template> MakeBranchTemplates(const Data::ColorizedMaterials& m);
std::vector<Template> MakeStumpTemplates(const Data::ColorizedMaterials& m);

// The creatures' voices; a template given none is silent.
struct CreatureClips {
  std::vector<std::shared_ptr<AudioClip>> birdPain, birdFlap, footsteps;
};
// A tenth of its size on the road, like the obstacles, and on their layer.
Template MakeHedgehogTemplate(const Data::ColorizedMaterials& m, const CreatureClips& clips);
// Full size, facing left, where it flies.
Template MakeBirdTemplate(const Data::ColorizedMaterials& m, const CreatureClips& clips);

// The pickups, full size, their centre on the origin.
Template MakeCoinTemplate();
Template MakeAircraftTemplate();
// A tenth of their size in the sky.
std::vector<Template> MakeCloudTemplates(const Data::ColorizedMaterials& m);

// The scenery: pines of the foreground (back false) or just behind the road, each with its drifts; the
// trunks; the background rows' hills and mountains.
std::vector<Template> MakePineTreeTemplates(const Data::ColorizedMaterials& m, bool back);
std::vector<Template> MakeTreeTrunkTemplates(const Data::ColorizedMaterials& m);
std::vector<Template> MakeHillTemplates(const Data::ColorizedMaterials& m);
std::vector<Template> MakeMountainTemplates(const Data::ColorizedMaterials& m);
// The sun, the moon and the glare on an anchor under the camera, as the sky follows it; returns the anchor,
// which carries the SunFlare.
Object* MakeSky(Scene& s, Object* camera, const Data::ColorizedMaterials& m);

// Fills every level template field of data from its colourised materials; the finish line plays
// finishClip when it is crossed, the creatures theirs.
void AddLevelTemplates(Data& data, std::shared_ptr<AudioClip> finishClip = {}, const CreatureClips& creatureClips = {});

}  // namespace sledrun
