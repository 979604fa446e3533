// The riders' vector art: a seated figure in a winter coat and hat, the wooden sled it rides and the
// ski plane the sled turns into, the ragdoll's parts, the propeller and the snow puff.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/mesh.h"
#include "util/vec.h"

namespace sledrun {

struct RiderLook {
  enum class Hat { Beanie, Ushanka, Stocking, Helmet, Earmuffs, Horned, BunnyHood };
  enum class Hair { Short, Braid };
  Hat hat = Hat::Beanie;
  Hair hairStyle = Hair::Short;
  // The face's own marks, so that two riders in like colours still differ at a glance.
  bool glasses = false, sunglasses = false, beard = false, freckles = false;
  Rgba coat, coatTrim, trousers, boots, mittens, scarf, scarfStripe, hatColor, hatTrim, skin, hair;
  Rgba coatBand{0, 0, 0, 0};  // a band across the chest; transparent for none
  Rgba wood, woodDark, runner, rope;
  Rgba planeBody, planeTrim;
};

// The figure's origin is its seat on the sled (the hip), facing +x; what lies below y = 0 is inside
// the sled and hidden by the clip plane.
std::shared_ptr<Mesh> FigureMesh(const RiderLook& look);

// The sled and the plane: the same parts in the same order, so one blends into the other vertex by
// vertex. The origin is the rider's body: runners at y = -0.5, the seat at y = 0.14.
std::shared_ptr<Mesh> SledMesh(const RiderLook& look);
std::shared_ptr<Mesh> PlaneMesh(const RiderLook& look);
// Blade 0 the blade, blade 1 its blur; they flicker in turn at the plane's nose.
std::shared_ptr<Mesh> PropellerMesh(int blade);

// The ragdoll's parts, each about its joint: the trunk from the hip (the figure's origin), the arm
// from the shoulder and a leg from the hip, both pointing along +x.
std::shared_ptr<Mesh> RagdollTrunkMesh(const RiderLook& look);
std::shared_ptr<Mesh> RagdollArmMesh(const RiderLook& look);
std::shared_ptr<Mesh> RagdollLegMesh(const RiderLook& look, bool far);

// Where the ragdoll's joints sit in the figure's space, and how the limbs point at rest.
inline constexpr Vec2 kShoulder{0.0f, 0.56f};
inline constexpr Vec2 kHip{0.02f, 0.08f};
inline constexpr float kArmAngle = -22.0f;  // degrees from +x
inline constexpr float kLegAngle = 8.0f;
inline constexpr float kArmLength = 0.42f;
inline constexpr float kLegLength = 0.68f;

std::shared_ptr<Mesh> DustPuffMesh();

}  // namespace sledrun
