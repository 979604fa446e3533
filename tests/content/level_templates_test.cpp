// The road's obstacles, creatures, pickups and clouds as the code finds them: each template builds with
// the layer, colliders, components and references the placement and the behaviours reach for, and draws
// with the shared material a palette recolours.
#include "content/level_templates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/materials.h"
#include "core/data.h"
#include "core/layers.h"
#include "platform/engine/audio_clip.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/circle_collider.h"
#include "platform/engine/material.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/polygon_collider.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/scene.h"
#include "player/bird.h"
#include "player/bonus_aircraft.h"
#include "player/bonus_coin.h"
#include "player/hedgehog.h"
#include "theme/load_color_palette.h"

namespace sledrun {
namespace {

// Builds the level's templates into a fresh Data, then instantiates them and inspects the objects
// that come out. SetUp fills in materials and clips first and calls AddLevelTemplates last; the
// tests then compare what the objects refer to with what Data and clips hold. Most checks are on
// identity, the same material or clip pointer, while sizes are held to ranges so that the art may
// change a little.
std::shared_ptr<AudioClip> Clip(const char* name, uint32_t id) {
  // Silence will do, since the tests compare clips by pointer and never listen to the samples.
  return std::make_shared<AudioClip>(name, std::vector<float>(64, 0.0f), 44100, id);
}

// gtest makes a new fixture for each test, so the objects one test instantiates are not in the
// next one's scene.
class LevelTemplates : public ::testing::Test {
 protected:
  void SetUp() override {
    data = scene.CreateObject("GameController")->AddComponent<Data>();
    // Set before AddLevelTemplates so that the templates can refer to these materials; the tests
    // look for these very pointers on the renderers.
    data->colorizedMaterials = CreateColorizedMaterials();
    clips.birdPain = {Clip("pain", 1), Clip("pain2", 2)};
    clips.birdFlap = {Clip("flap", 3)};
    clips.footsteps = {Clip("step", 4), Clip("step2", 5)};
    AddLevelTemplates(*data, nullptr, clips);
  }

  // Every renderer's material under o, and that there is at least one.
  static std::set<Material*> MaterialsOf(const Object& o) {
    // Renderers that share a material collapse into one entry. Equality with a one-element set
    // therefore proves two things: there is a renderer, and none of them uses another material.
    std::set<Material*> out;
    for (MeshRenderer* r : o.GetComponentsInChildren<MeshRenderer>()) out.insert(r->sharedMaterial.get());
    return out;
  }

  // The box around a polygon collider's outline, in the template's own units.
  static void Extent(const PolygonCollider& c, Vec2& lo, Vec2& hi) {
    // Starting from the first point rather than from zero keeps the origin out of the box unless
    // the outline reaches it. The path must not be empty.
    lo = hi = c.path().front();
    for (Vec2 p : c.path()) {
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
  }

  Scene scene;
  // Borrowed: the component sits on an object of the scene above and is valid only as long as that
  // is.
  Data* data = nullptr;
  CreatureClips clips;
};

// The member pointers let one row name both a template list in Data and the material its pieces
// must draw with; the test applies them to the live Data.
struct ObstacleCase {
  const char* name;
  std::vector<Template> Data::*field;
  size_t atLeast;
  std::shared_ptr<Material> Data::ColorizedMaterials::*material;
};

TEST_F(LevelTemplates, ObstaclesStandOnTheirOriginOnTheObstacleLayerWithTheirOwnShapes) {
  const ObstacleCase cases[] = {
      {"stones", &Data::pfb_Stones, 3, &Data::ColorizedMaterials::mat_Obstacle_Stone},
      {"branches", &Data::pfb_Branches, 2, &Data::ColorizedMaterials::mat_Obstacle_Branch},
      {"stumps", &Data::pfb_Stumps, 2, &Data::ColorizedMaterials::mat_Obstacle_Stump},
  };
  for (const ObstacleCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Template>& templates = data->*c.field;
    ASSERT_GE(templates.size(), c.atLeast);
    // Outlines are compared point for point, so two identical ones leave the set smaller than the
    // template list.
    std::set<std::vector<std::pair<float, float>>> shapes;
    for (const Template& t : templates) {
      Object* o = scene.Instantiate(t);
      EXPECT_EQ(o->layer, Layers::kObstacle);
      auto* collider = o->GetComponent<PolygonCollider>();
      ASSERT_NE(collider, nullptr);
      ASSERT_GE(collider->pointCount(), 3);
      // Obstacles are solid, unlike the pickups, whose colliders only report an overlap.
      EXPECT_FALSE(collider->isTrigger);
      // Scaled by ten on the road: a tenth of a unit or a few, its foot at the road line.
      Vec2 lo, hi;
      Extent(*collider, lo, hi);
      EXPECT_NEAR(lo.y, 0.0f, 0.04f);
      EXPECT_GT(hi.y, 0.04f);
      // At ten times the size these limits mean a height of 0.4 to 3 units and a width of 0.8 to
      // 4.
      EXPECT_LT(hi.y, 0.3f);
      EXPECT_GT(hi.x - lo.x, 0.08f);
      EXPECT_LT(hi.x - lo.x, 0.4f);
      // The outline must reach to both sides of the origin, so that an obstacle placed at some x
      // stands across that x.
      EXPECT_LT(lo.x, 0.0f);
      EXPECT_GT(hi.x, 0.0f);
      EXPECT_EQ(MaterialsOf(*o), std::set<Material*>{(data->colorizedMaterials.*c.material).get()});
      std::vector<std::pair<float, float>> shape;
      // Pairs of floats bring the ordering that std::set needs for its keys.
      for (Vec2 p : collider->path()) shape.emplace_back(p.x, p.y);
      shapes.insert(shape);
    }
    EXPECT_EQ(shapes.size(), templates.size()) << "two templates share one shape";
  }
}

TEST_F(LevelTemplates, TheHedgehogWalksOnTwoLegsAndProbesOnlyTheRoad) {
  Object* o = scene.Instantiate(data->pfb_Hedgehog);
  EXPECT_EQ(o->layer, Layers::kObstacle);
  auto* collider = o->GetComponent<PolygonCollider>();
  ASSERT_NE(collider, nullptr);
  Vec2 lo, hi;
  Extent(*collider, lo, hi);
  EXPECT_NEAR(lo.y, 0.0f, 0.02f);
  EXPECT_LT(hi.y, 0.3f);

  auto* h = o->GetComponent<Hedgehog>();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->hitMask, Layers::kGroundMask);
  EXPECT_EQ(h->snd_Footstep, clips.footsteps);
  // Both references must be set before the checks below follow them.
  ASSERT_TRUE(h->legL && h->legR);
  // One leg assigned to both fields would pass every check in the loop below.
  EXPECT_NE(h->legL.get(), h->legR.get());
  for (Object* leg : {h->legL.get(), h->legR.get()}) {
    EXPECT_EQ(leg->parent(), o);
    EXPECT_NE(leg->GetComponent<MeshRenderer>(), nullptr);
  }
  EXPECT_EQ(h->legL->name, "LegL");
  EXPECT_EQ(h->legR->name, "LegR");
  // The left leg is the front one: it walks to the left.
  EXPECT_LT(h->legL->localPosition().x, h->legR->localPosition().x);
  // The set takes in the legs' renderers too, so body and legs share one material and change
  // colour together.
  EXPECT_EQ(MaterialsOf(*o), std::set<Material*>{data->colorizedMaterials.mat_Obstacle_Hedgehog.get()});
}

TEST_F(LevelTemplates, TheBirdFliesKinematicOutOfSightOfTheGroundProbes) {
  Object* o = scene.Instantiate(data->pfb_Bird);
  auto* bird = o->GetComponent<Bird>();
  ASSERT_NE(bird, nullptr);
  ASSERT_TRUE(bird->wing);
  EXPECT_EQ(bird->wing->parent(), o);
  EXPECT_NE(bird->wing->GetComponent<MeshRenderer>(), nullptr);
  ASSERT_TRUE(bird->rb);
  // The reference must lead to the body on this very instance, not to one on another object; the
  // same goes for the audio source below.
  EXPECT_EQ(&bird->rb->gameObject(), o);
  // A kinematic body is not moved by gravity or collisions, so the bird's path is left to code.
  EXPECT_EQ(bird->rb->bodyType, BodyType::Kinematic);
  auto* collider = o->GetComponent<PolygonCollider>();
  ASSERT_NE(collider, nullptr);
  EXPECT_FALSE(collider->isTrigger);
  ASSERT_TRUE(bird->audioSource);
  EXPECT_EQ(&bird->audioSource->gameObject(), o);
  EXPECT_FALSE(bird->audioSource->playOnAwake);
  EXPECT_EQ(bird->snd_BirdPain, clips.birdPain);
  EXPECT_EQ(bird->snd_BirdFlap, clips.birdFlap);

  // The plane meets it; no road, obstacle or coin probe may take a bird in the sky for ground.
  EXPECT_NE(o->layer, Layers::kRider);
  // LayerMaskOf turns the layer into its bit; a zero AND means that a probe using this mask passes
  // the bird by.
  EXPECT_EQ(Layers::kGroundMask & LayerMaskOf({o->layer}), 0u);
  EXPECT_EQ(Layers::kStoneMask & LayerMaskOf({o->layer}), 0u);
  EXPECT_EQ(MaterialsOf(*o), std::set<Material*>{data->colorizedMaterials.mat_Obstacle_Bird.get()});
}

// The colour field is the name of the material property that holds the picture's main colour,
// which differs between the two pickups.
struct PickupCase {
  const char* name;
  Template Data::*field;
  const char* tag;
  const char* colour;
};

TEST_F(LevelTemplates, PickupsAreTriggersWithAPictureOfTheirOwnToSwell) {
  const PickupCase cases[] = {
      {"coin", &Data::pfb_Coin, "Bonus_Coin", "_CoinColor"},
      {"plane pickup", &Data::pfb_Aircraft, "Bonus_Aircraft", "_Color"},
  };
  for (const PickupCase& c : cases) {
    SCOPED_TRACE(c.name);
    Object* o = scene.Instantiate(data->*c.field);
    EXPECT_EQ(o->tag, c.tag);
    auto* area = o->GetComponent<CircleCollider>();
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->isTrigger);
    // Coin and plane keep their picture in different components. Whichever one the object has
    // fills the pointer, and if it has neither the null check stops the test.
    Drawable* picture = nullptr;
    if (auto* coin = o->GetComponent<BonusCoin>()) picture = coin->coinRenderer.get();
    if (auto* plane = o->GetComponent<BonusAircraft>()) picture = plane->coinRenderer.get();
    ASSERT_NE(picture, nullptr);
    // The picture swells when taken; the trigger area must not swell with it.
    EXPECT_NE(&picture->gameObject(), o);
    ASSERT_NE(picture->sharedMaterial, nullptr);
    EXPECT_TRUE(picture->sharedMaterial->HasProperty(c.colour));
    EXPECT_GT(picture->sharedMaterial->GetColor(c.colour).a, 0.9f);
    const Bounds b = picture->bounds();
    // Extents are half sizes, so the width is twice that: 0.5 to 1 unit across. Undoubled, they
    // compare directly with the trigger's radius, which keeps the area as large as what the player
    // sees.
    EXPECT_GT(b.extents.x * 2, 0.5f);
    EXPECT_LT(b.extents.x * 2, 1.0f);
    EXPECT_NEAR(b.extents.x, area->radius, 0.05f);
  }
  // The coin is gold.
  const Rgba gold = scene.Instantiate(data->pfb_Coin)->GetComponent<BonusCoin>()->coinRenderer->sharedMaterial->GetColor(
      "_CoinColor");
  EXPECT_GT(gold.r, 0.8f);
  EXPECT_GT(gold.g, 0.5f);
  EXPECT_LT(gold.b, 0.4f);
}

TEST_F(LevelTemplates, CloudsAreSeveralShapesOfTheCloudMaterial) {
  ASSERT_GE(data->pfb_Clouds.size(), 3u);
  std::set<std::pair<float, float>> sizes;
  for (const Template& t : data->pfb_Clouds) {
    Object* o = scene.Instantiate(t);
    EXPECT_EQ(MaterialsOf(*o), std::set<Material*>{data->colorizedMaterials.mat_Obstacle_Cloud.get()});
    // No collider anywhere in the cloud, so nothing can bump into it.
    EXPECT_EQ(o->GetComponentInChildren<Collider>(), nullptr);
    const Bounds b = o->GetComponentInChildren<MeshRenderer>()->bounds();
    // Ten times this in the sky: three to six units across.
    EXPECT_GT(b.extents.x * 2, 0.25f);
    EXPECT_LT(b.extents.x * 2, 0.65f);
    // Shapes are told apart by the size of their box alone: two different outlines with equal
    // boxes would count as one and fail the test.
    sizes.insert({b.extents.x, b.extents.y});
  }
  EXPECT_EQ(sizes.size(), data->pfb_Clouds.size()) << "two clouds share one shape";
}

// The four palette colours all differ, so a value that lands in the wrong property shows up.
TEST_F(LevelTemplates, APaletteRecoloursWhatTheTemplatesDraw) {
  Data::Palette p;
  p.road = {0.9f, 0.1f, 0.2f, 1};
  p.ambient = {0.3f, 0.6f, 0.9f, 1};
  p.gradientTop = {0.2f, 0.2f, 0.8f, 1};
  p.gradientBottom = {0.8f, 0.4f, 0.2f, 1};
  // The templates already exist at this point. Recolouring reaches them only because they draw
  // with Data's own materials and not with copies.
  Theme::LoadColorPalette(data->colorizedMaterials, p);
  // Looks at the first renderer only; the tests above establish that an object's other renderers
  // share its material.
  auto drawn = [&](const Template& t) { return scene.Instantiate(t)->GetComponentInChildren<MeshRenderer>()->sharedMaterial; };
  for (const std::vector<Template>* group : {&data->pfb_Stones, &data->pfb_Branches, &data->pfb_Stumps}) {
    for (const Template& t : *group) {
      auto m = drawn(t);
      EXPECT_EQ(m->GetColor("_SnowColor"), p.road);
      EXPECT_EQ(m->GetColor("_AmbientColor"), p.ambient);
    }
  }
  for (const Template* t : {&data->pfb_Hedgehog, &data->pfb_Bird, &data->pfb_Clouds.front()})
    EXPECT_EQ(drawn(*t)->GetColor("_AmbientColor"), p.ambient);
  // The expected colour comes from the same BirdColor function, so this checks that its result
  // reaches the material, not how the colours are mixed.
  EXPECT_EQ(drawn(data->pfb_Bird)->GetColor("_ColorGrad"), Theme::BirdColor(p.gradientTop, p.gradientBottom));
}

}  // namespace
}  // namespace sledrun
