// The launch pad: a wooden start ramp the rider waits on, with a barrier arm across the rider that
// swings up on its hinge when the run starts (its counterweight does the lifting).
#include <vector>

#include "content/level_templates.h"
#include "content/mesh_art.h"
#include "platform/engine/box_collider.h"
#include "platform/engine/hinge_joint.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/polygon_collider.h"
#include "platform/engine/rigidbody.h"
#include "level/launch_pad.h"

namespace sledrun {
namespace {

constexpr Rgba kWood{0.62f, 0.42f, 0.25f, 1};
constexpr Rgba kWoodDark{0.42f, 0.27f, 0.15f, 1};
constexpr Rgba kSnow{0.96f, 0.97f, 1.0f, 1};
constexpr Rgba kRed{0.82f, 0.16f, 0.14f, 1};
constexpr Rgba kWhite{0.96f, 0.96f, 0.94f, 1};
constexpr Rgba kIron{0.25f, 0.26f, 0.30f, 1};

// The rider waits at the pad's origin; the deck runs under it and curves down the hill on the right.
const std::vector<Vec2> kDeck = {{-2.3f, -0.30f}, {0.6f, -0.55f}, {1.4f, -0.75f}, {2.0f, -1.15f}, {2.5f, -1.75f},
                                 {2.6f, -2.05f},  {2.2f, -2.05f}, {1.7f, -1.5f},  {1.2f, -1.05f}, {0.6f, -0.85f},
                                 {-2.3f, -0.62f}};
// The arm's pivot on top of the right post, in the pad's space.
constexpr Vec2 kPivot{1.15f, 0.75f};

std::shared_ptr<Mesh> FrameMesh() {
  MeshArt art;
  // Legs and posts first, so the deck covers their joints.
  art.Line({-2.0f, -0.4f}, {-2.0f, -2.8f}, 0.18f, kWoodDark).Line({-0.5f, -0.6f}, {-0.5f, -2.8f}, 0.16f, kWoodDark);
  art.Line({0.9f, -0.8f}, {0.9f, -2.8f}, 0.16f, kWoodDark).Line({-2.0f, -1.6f}, {0.9f, -1.0f}, 0.09f, kWoodDark);
  art.Line({-2.15f, -0.4f}, {-2.15f, 1.75f}, 0.2f, kWood).Line({kPivot.x, -0.6f}, {kPivot.x, kPivot.y + 0.15f}, 0.2f, kWood);
  // A little roof over the back post, snow on it.
  const Vec2 roof[4] = {{-2.6f, 1.55f}, {-1.3f, 1.55f}, {-1.5f, 1.85f}, {-2.45f, 1.85f}};
  art.Polygon(roof, kWoodDark);
  const Vec2 roofSnow[4] = {{-2.65f, 1.83f}, {-1.45f, 1.83f}, {-1.6f, 2.0f}, {-2.5f, 2.02f}};
  art.Polygon(roofSnow, kSnow);
  std::vector<Rgba> deckShades;
  for (size_t i = 0; i < kDeck.size(); ++i) deckShades.push_back(i < 6 ? kWood : kWoodDark);
  art.Polygon(kDeck, deckShades);
  // Plank seams and a rim of snow along the deck.
  for (float x : {-1.6f, -0.9f, -0.2f, 0.45f}) art.Line({x, -0.34f - 0.085f * (x + 2.3f)}, {x, -0.6f}, 0.03f, kWoodDark);
  for (size_t i = 0; i + 1 < 6; ++i) art.Line(kDeck[i] + Vec2{0, 0.03f}, kDeck[i + 1] + Vec2{0, 0.03f}, 0.07f, kSnow);
  art.Ellipse(kPivot, {0.09f, 0.09f}, 12, kIron, kIron);
  return art.Build();
}

// In the arm's own space, the pivot at its origin: the barrier to the left, the weight to the right.
std::shared_ptr<Mesh> ArmMesh() {
  MeshArt art;
  const float x0 = -2.2f, x1 = 0.25f, h = 0.07f;
  const int stripes = 6;
  for (int i = 0; i < stripes; ++i) {
    const float a = x0 + (x1 - x0) * static_cast<float>(i) / stripes;
    const float b = x0 + (x1 - x0) * static_cast<float>(i + 1) / stripes;
    art.Rect({a, -h}, {b, h}, i % 2 == 0 ? kRed : kWhite);
  }
  art.Rect({0.2f, -0.2f}, {0.6f, 0.16f}, kIron);
  art.Ellipse({0, 0}, {0.05f, 0.05f}, 10, kWoodDark, kWoodDark);
  return art.Build();
}

}  // namespace

Template MakeLaunchPadTemplate(const Data::ColorizedMaterials& m) {
  auto material = m.mat_LaunchPad;
  auto frameMesh = FrameMesh();
  auto armMesh = ArmMesh();
  return [material, frameMesh, armMesh](Scene& s) {
    Object* root = s.CreateObject("LaunchPad");
    auto* pad = root->AddComponent<LaunchPad>();

    Object* frame = s.CreateObject("Frame", root);
    frame->layer = Layers::kRoad;
    auto* frameBody = frame->AddComponent<Rigidbody>();
    frameBody->bodyType = BodyType::Static;
    auto* fr = frame->AddComponent<MeshRenderer>();
    fr->mesh = frameMesh;
    fr->sharedMaterial = material;
    frame->AddComponent<PolygonCollider>()->SetPath(kDeck);

    Object* arm = s.CreateObject("Arm", root);
    arm->layer = Layers::kTouchable;
    arm->SetLocalPosition({kPivot.x, kPivot.y, -0.01f});
    auto* armBody = arm->AddComponent<Rigidbody>();
    armBody->mass = 4;
    armBody->freezeRotation = true;  // released by the run start
    // The counterweight lifts the barrier once the arm may turn.
    armBody->SetCenterOfMass({0.35f, 0.0f});
    auto* ar = arm->AddComponent<MeshRenderer>();
    ar->mesh = armMesh;
    ar->sharedMaterial = material;
    auto* bar = arm->AddComponent<BoxCollider>();
    bar->size = {2.45f, 0.14f};
    bar->offset = {-0.975f, 0.0f};
    auto* hinge = arm->AddComponent<HingeJoint>();
    hinge->connectedBody = frameBody;
    hinge->useLimits = true;
    hinge->lowerAngle = -80.0f;
    hinge->upperAngle = 0.0f;
    pad->rb_Arm = armBody;
    return root;
  };
}

}  // namespace sledrun
