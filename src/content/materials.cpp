// The scene's shared materials. A palette sets the colours that change with the time of day; what it
// leaves alone (rock, wood, the deep colour of the road) is authored here.
#include "content/materials.h"

#include "platform/engine/material.h"
#include "platform/engine/physics_material.h"

namespace sledrun {
namespace {

std::shared_ptr<Material> Make(MaterialKind kind, const char* name) { return std::make_shared<Material>(kind, name); }

}  // namespace

Data::ColorizedMaterials CreateColorizedMaterials() {
  Data::ColorizedMaterials m;
  m.mat_BackgroundGradient = Make(MaterialKind::VerticalGradient, "BackgroundGradient");
  m.mat_HillGradient = Make(MaterialKind::VerticalGradient, "HillGradient");
  m.mat_Title = Make(MaterialKind::VerticalGradient, "Title");

  m.mat_RoadGradient = Make(MaterialKind::Road, "RoadGradient");
  // The ribbon's body: packed snow going blue-grey with depth.
  m.mat_RoadGradient->SetColor("_ColorGrad2", {0.50f, 0.58f, 0.72f, 1});
  m.mat_RoadGradient->SetFloat("_LipDepth", 0.35f);
  m.mat_RoadGradient->SetFloat("_FadeDepth", 5.0f);
  m.mat_RoadGradientForeground = Make(MaterialKind::Road, "RoadGradientForeground");
  // The near bank is in its own shadow, darker than the road behind it.
  m.mat_RoadGradientForeground->SetColor("_ColorGrad2", {0.36f, 0.43f, 0.58f, 1});
  m.mat_RoadGradientForeground->SetFloat("_LipDepth", 0.5f);
  m.mat_RoadGradientForeground->SetFloat("_FadeDepth", 7.0f);

  for (auto* slot : {&m.mat_Obstacle_Stone, &m.mat_Obstacle_Branch, &m.mat_Obstacle_Stump, &m.mat_Cliff}) {
    *slot = Make(MaterialKind::SnowCapped, "SnowCapped");
  }
  m.mat_Obstacle_Stone->name = "Obstacle_Stone";
  m.mat_Obstacle_Stone->SetColor("_Color", {0.52f, 0.55f, 0.62f, 1});
  m.mat_Obstacle_Branch->name = "Obstacle_Branch";
  m.mat_Obstacle_Branch->SetColor("_Color", {0.54f, 0.39f, 0.27f, 1});
  m.mat_Obstacle_Stump->name = "Obstacle_Stump";
  m.mat_Obstacle_Stump->SetColor("_Color", {0.58f, 0.42f, 0.29f, 1});
  m.mat_Cliff->name = "Cliff";
  m.mat_Cliff->SetColor("_Color", {0.47f, 0.50f, 0.58f, 1});

  m.mat_Obstacle_Bird = Make(MaterialKind::Solid, "Obstacle_Bird");
  m.mat_Obstacle_Hedgehog = Make(MaterialKind::Solid, "Obstacle_Hedgehog");
  m.mat_Obstacle_Cloud = Make(MaterialKind::Solid, "Obstacle_Cloud");
  m.mat_SunFlare = Make(MaterialKind::Flare, "SunFlare");
  m.mat_PineTree = Make(MaterialKind::VerticalGradient, "PineTree");
  m.mat_LaunchPad = Make(MaterialKind::Solid, "LaunchPad");
  m.mat_FinishFence = Make(MaterialKind::Solid, "FinishFence");
  m.mat_TreeTrunk = Make(MaterialKind::VerticalGradient, "TreeTrunk");
  m.mat_DustTrailParticle = Make(MaterialKind::Solid, "DustTrailParticle");
  m.mat_Snow = Make(MaterialKind::VerticalGradient, "Snow");
  // How much of the sky each kind of scenery takes on: the far country most, the trees least.
  m.mat_HillGradient->SetFloat("_Fog", 0.45f);
  m.mat_PineTree->SetFloat("_Fog", 0.22f);
  m.mat_TreeTrunk->SetFloat("_Fog", 0.35f);
  m.mat_Snow->SetFloat("_Fog", 0.15f);
  m.mat_SnowForeground = Make(MaterialKind::Solid, "SnowForeground");
  return m;
}

std::shared_ptr<PhysicsMaterial> CreateRoadPhysicsMaterial() {
  auto m = std::make_shared<PhysicsMaterial>();
  m->friction = 0.05f;
  m->bounciness = 0;
  return m;
}

std::shared_ptr<PhysicsMaterial> CreateNullFrictionMaterial() {
  auto m = std::make_shared<PhysicsMaterial>();
  m->friction = 0;
  m->bounciness = 0;
  return m;
}

}  // namespace sledrun
