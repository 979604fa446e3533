// Data: the scene author's registry of templates, clips, materials, palettes, interface positions and
// wordings. It has no behaviour; game code reaches the authored content only through it. Fields arrive
// with the content that fills them.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene.h"
#include "core/sun_type.h"
#include "util/vec.h"

namespace sledrun {

class AudioClip;
class Material;
class SunFlare;
struct PhysicsMaterial;

class Data : public Component {
 public:
  // One time-of-day look; the palette loader pushes it into the shared materials.
  struct Palette {
    Rgba gradientTop;
    Rgba gradientBottom;
    Rgba road;
    Rgba roadForeground;
    Rgba ambient;
    SunType sunType = SunType::None;
    Vec2 sunPosition;  // relative to the sky, which follows the camera
    Rgba sunFlareColor;
    float maxSunBrightness = 1;
  };

  // The palettes of one time of day.
  struct PaletteSet {
    std::vector<Palette> palette;
  };

  // The shared materials a palette recolours; every object drawn with one changes with it.
  struct ColorizedMaterials {
    std::shared_ptr<Material> mat_BackgroundGradient;
    std::shared_ptr<Material> mat_HillGradient;
    std::shared_ptr<Material> mat_Title;
    std::shared_ptr<Material> mat_RoadGradient;
    std::shared_ptr<Material> mat_RoadGradientForeground;
    std::shared_ptr<Material> mat_Obstacle_Stone;
    std::shared_ptr<Material> mat_Obstacle_Branch;
    std::shared_ptr<Material> mat_Obstacle_Stump;
    std::shared_ptr<Material> mat_Obstacle_Bird;
    std::shared_ptr<Material> mat_Obstacle_Hedgehog;
    std::shared_ptr<Material> mat_Obstacle_Cloud;
    std::shared_ptr<Material> mat_Cliff;
    std::shared_ptr<Material> mat_SunFlare;
    std::shared_ptr<Material> mat_PineTree;
    std::shared_ptr<Material> mat_LaunchPad;
    std::shared_ptr<Material> mat_FinishFence;
    std::shared_ptr<Material> mat_TreeTrunk;
    std::shared_ptr<Material> mat_DustTrailParticle;
    std::shared_ptr<Material> mat_Snow;
    std::shared_ptr<Material> mat_SnowForeground;
    Ref<SunFlare> sunFlare;
  };

  // Where the run puts interface elements, in the canvas units of the screens' layout, which places
  // them from the same values.
  struct ScreenPositions {
    Vec2 levelName;                // the level's title as a run starts
    float tapToStartOverY = 0;     // the start-over prompt's height...
    float tapToStartOverLowY = 0;  // ...and its height below the second-chance control when offered
    Vec2 countdownNumber;          // each number of the second chance's countdown
    float finishCoinsGap = 0;      // between the finish screen's coin and the total beside it
  };

  // One wording in both languages.
  struct Wording {
    std::string eng;
    std::string rus;
  };

  // The wordings the run writes itself rather than finding on a screen.
  struct Wordings {
    Wording levelName;                     // the level's title, before its number
    std::array<std::string, 3> countdown;  // the second chance's count, the same in both languages
    Wording countdownGo;                   // and the word that ends it
  };

  Template pfb_LaunchPad;
  Template pfb_FinishTrigger;
  Template pfb_WallCliff;
  std::vector<Template> pfb_Stones;    // at least three shapes; a level uses one
  std::vector<Template> pfb_Branches;  // at least two
  std::vector<Template> pfb_Stumps;    // at least two
  Template pfb_Hedgehog;               // carries a Hedgehog
  Template pfb_Bird;                   // carries a Bird
  Template pfb_Coin;                   // carries a BonusCoin
  Template pfb_Aircraft;               // the plane pickup: carries a BonusAircraft
  std::vector<Template> pfb_Clouds;    // at least three
  std::vector<Template> pfb_PineTrees;      // the foreground's pines; each carries a PineTree
  std::vector<Template> pfb_PineTreesBack;  // the pines just behind the road; each carries a PineTree
  std::vector<Template> pfb_TreeTrunks;     // the big trunks behind the road
  std::vector<Template> pfb_Hills;          // near and far hills: each carries a Parallaxer and a renderer
  std::vector<Template> pfb_Mountains;      // the same, for the mountains
  Template pfb_Level;
  std::vector<Template> pfb_Cliffs;  // [0] the left side of a gap, [1] the right side
  Template pfb_CliffShadow;
  Template pfb_TooltipTrigger;
  Template pfb_Ramp;
  std::vector<Template> pfb_Characters;  // the riders, by rider number
  Template pfb_DustTrailParticle;
  Template pfb_LevelNameLabel;  // the level's title at the start of a run
  Template pfb_SecondChanceNum;  // one number of the second chance's countdown
  std::shared_ptr<PhysicsMaterial> phMat_NullFriction;
  std::shared_ptr<AudioClip> snd_Crash;
  std::shared_ptr<AudioClip> snd_ImpactPaper;
  std::shared_ptr<AudioClip> snd_ImpactSlighHollow;  // the rider's first impact clip after a crash
  std::shared_ptr<AudioClip> snd_Coin;
  std::shared_ptr<AudioClip> snd_Bonus;
  std::shared_ptr<AudioClip> snd_UnlockPlayer;
  std::shared_ptr<AudioClip> snd_RewardedCoins;

  std::vector<PaletteSet> paletteSet;  // indexed by time of day, level number modulo 4
  ColorizedMaterials colorizedMaterials;
  ScreenPositions screenPositions;
  Wordings wordings;
};

}  // namespace sledrun
