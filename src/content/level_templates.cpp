// The level root with its containers, the sky backdrop and the tooltip trigger, and the one call that
// hands every level template to Data.
#include "content/level_templates.h"

#include <utility>

#include "content/mesh_art.h"
#include "level/tooltip_trigger.h"
#include "level/background.h"
#include "level/level.h"
#include "platform/engine/box_collider.h"
#include "platform/engine/mesh_renderer.h"

namespace sledrun {

// Builds recipes for level objects: each maker returns a callable that creates a fresh object tree
// in whatever scene it is given. Materials and meshes are prepared outside the callable and
// captured by value, so its instances share them and the palette struct need not outlive the call.
// AddLevelTemplates gathers these recipes, and those of the other makers, into Data. It reads the
// colourised materials from that same Data, so they have to be filled in first, as BuildRoots
// does.
Template MakeLevelTemplate(const Data::ColorizedMaterials& m) {
  auto sky = m.mat_BackgroundGradient;
  auto hills = m.mat_HillGradient;
  auto trunks = m.mat_TreeTrunk;
  return [sky, hills, trunks](Scene& s) {
    Object* root = s.CreateObject("Level");
    Level* level = root->AddComponent<Level>();
    Object* bg = s.CreateObject("Background", root);
    auto* background = bg->AddComponent<Background>();
    background->mat_BackgroundGradient = sky;
    background->mat_HillsGradient = hills;
    background->mat_TreeTrunk = trunks;
    // The level object keeps pointers to its parts; the parts themselves hang under root.
    level->background = background;
    level->coinsContainer = s.CreateObject("Coins", root);
    level->stonesContainer = s.CreateObject("Stones", root);
    level->cloudsContainer = s.CreateObject("Clouds", root);
    level->foregroundContainer = s.CreateObject("Foreground", root);
    level->nearBackgroundContainer = s.CreateObject("NearBackground", root);
    level->playerDustTrailContainer = s.CreateObject("PlayerDustTrail", root);
    return root;
  };
}

Template MakeSkyBackdropTemplate(const Data::ColorizedMaterials& m) {
  auto material = m.mat_BackgroundGradient;
  // Built once per template, not per instance. The quad is centred on the origin, so scaling it
  // grows it equally on both sides.
  auto mesh = MeshArt().Rect({-0.5f, -0.5f}, {0.5f, 0.5f}, {}).Build();
  // The position set here is a starting value: BuildRoots parents the sky to the camera and then
  // sets local z to 110.
  return [material, mesh](Scene& s) {
    Object* sky = s.CreateObject("BackgroundGradient");
    // Behind the mountains (60..80) and the sun (99).
    sky->SetLocalPosition({0, 0, 100});
    auto* r = sky->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->sharedMaterial = material;
    return sky;
  };
}

Template MakeTooltipTriggerTemplate() {
  return [](Scene& s) {
    Object* o = s.CreateObject("TooltipTrigger");
    o->AddComponent<TooltipTrigger>();
    auto* area = o->AddComponent<BoxCollider>();
    area->isTrigger = true;
    // Tall, so that a rider in the air above the spot passes through it as well.
    area->size = {1.0f, 12.0f};
    return o;
  };
}

void AddLevelTemplates(Data& data, std::shared_ptr<AudioClip> finishClip, const CreatureClips& creatureClips) {
  const Data::ColorizedMaterials& m = data.colorizedMaterials;
  data.pfb_Level = MakeLevelTemplate(m);
  // The order matters to whoever indexes this list: 0 ends a segment with the gap on its right, 1
  // is the opposite side.
  data.pfb_Cliffs = {MakeCliffTemplate(m, true), MakeCliffTemplate(m, false)};
  data.pfb_CliffShadow = MakeCliffShadowTemplate();
  data.pfb_WallCliff = MakeWallCliffTemplate(m);
  data.pfb_LaunchPad = MakeLaunchPadTemplate(m);
  // The clip is handed over here, so finishClip must not be read below this line.
  data.pfb_FinishTrigger = MakeFinishTriggerTemplate(m, std::move(finishClip));
  data.pfb_Ramp = MakeRampTemplate(m);
  data.pfb_TooltipTrigger = MakeTooltipTriggerTemplate();
  data.pfb_Stones = MakeStoneTemplates(m);
  data.pfb_Branches = MakeBranchTemplates(m);
  data.pfb_Stumps = MakeStumpTemplates(m);
  data.pfb_Hedgehog = MakeHedgehogTemplate(m, creatureClips);
  data.pfb_Bird = MakeBirdTemplate(m, creatureClips);
  data.pfb_Coin = MakeCoinTemplate();
  data.pfb_Aircraft = MakeAircraftTemplate();
  data.pfb_Clouds = MakeCloudTemplates(m);
  data.pfb_PineTrees = MakePineTreeTemplates(m, false);
  data.pfb_PineTreesBack = MakePineTreeTemplates(m, true);
  data.pfb_TreeTrunks = MakeTreeTrunkTemplates(m);
  data.pfb_Hills = MakeHillTemplates(m);
  data.pfb_Mountains = MakeMountainTemplates(m);
}

}  // namespace sledrun
