// The riders as the scene author builds them (rider 0 free, the others for sale): a body with the sled's sound under the Player, the
// vehicle, the figure, the three collider sets and the ragdoll, all from one look per rider.
#include "content/rider_templates.h"

#include <memory>
#include <string>

#include "audio/phys_sound.h"
#include "content/rider_art.h"
#include "content/sound_content.h"
#include "content/sound_library.h"
#include "core/layers.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/box_collider.h"
#include "platform/engine/circle_collider.h"
#include "platform/engine/hinge_joint.h"
#include "platform/engine/material.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/physics_material.h"
#include "platform/engine/polygon_collider.h"
#include "platform/engine/rigidbody.h"
#include "player/dust_trail_particle.h"
#include "player/fuel_indicator.h"
#include "player/player.h"
#include "player/ragdoll.h"
#include "player/sleigh.h"

namespace sledrun {
namespace {

using namespace RiderTuning;

// Turns a fixed table of rider looks into templates, functions that build a complete rider in a
// scene when called. MakeRiderTemplates makes the meshes and materials once per rider, and
// BuildRider later hangs them on a fresh tree of objects, so riders built from one template share
// them. The tree holds the parts for sledding, flying and crashing side by side; those for flying
// and crashing start inactive, and Player receives pointers to switch between them. RiderCards
// reads the same table, so its entries match the templates index by index. AddRiderTemplates
// stores the rider and dust puff templates in Data.
constexpr Rgba C(float r, float g, float b, float a = 1) { return {r, g, b, a}; }

struct Rider {
  std::string name;
  Rgba nameColor;
  RiderLook look;
};

// Builds the list anew on each call and returns it by value, so callers may not keep references
// into it beyond their own copy. The order matters: the first entry is what FirstRiderLook
// returns, and the position of an entry is also its index among the cards and templates.
std::vector<Rider> Riders() {
  std::vector<Rider> out;
  {
    // The empty braces leave the look at its defaults: short hair, no marks on the face and a
    // transparent chest band. Each block below therefore sets such a field only where its rider
    // differs.
    Rider r{"Mila", C(1.0f, 0.45f, 0.4f), {}};
    RiderLook& l = r.look;
    l.hat = RiderLook::Hat::Beanie;
    l.coat = C(0.86f, 0.17f, 0.16f);
    l.coatTrim = C(0.97f, 0.95f, 0.9f);
    l.trousers = C(0.2f, 0.26f, 0.45f);
    l.boots = C(0.36f, 0.22f, 0.14f);
    l.mittens = C(0.97f, 0.95f, 0.9f);
    l.scarf = C(0.2f, 0.45f, 0.8f);
    l.scarfStripe = C(0.95f, 0.95f, 0.98f);
    l.hatColor = C(0.96f, 0.94f, 0.9f);
    l.hatTrim = C(0.86f, 0.17f, 0.16f);
    l.skin = C(0.98f, 0.82f, 0.7f);
    l.hair = C(0.55f, 0.3f, 0.15f);
    l.wood = C(0.78f, 0.55f, 0.32f);
    l.woodDark = C(0.55f, 0.36f, 0.2f);
    l.runner = C(0.75f, 0.12f, 0.12f);
    l.rope = C(0.9f, 0.82f, 0.6f);
    l.planeBody = C(0.86f, 0.2f, 0.18f);
    l.planeTrim = C(0.97f, 0.95f, 0.9f);
    // The list gets a copy of r, so a colour set through l after this point would not reach it.
    out.push_back(r);
  }
  {
    Rider r{"Bruno", C(0.55f, 0.85f, 0.45f), {}};
    RiderLook& l = r.look;
    l.hat = RiderLook::Hat::Ushanka;
    l.coat = C(0.27f, 0.45f, 0.27f);
    l.coatTrim = C(0.62f, 0.5f, 0.34f);
    l.trousers = C(0.3f, 0.28f, 0.28f);
    l.boots = C(0.18f, 0.14f, 0.12f);
    l.mittens = C(0.75f, 0.35f, 0.12f);
    l.scarf = C(0.95f, 0.55f, 0.12f);
    l.scarfStripe = C(0.7f, 0.2f, 0.1f);
    l.hatColor = C(0.4f, 0.28f, 0.18f);
    l.hatTrim = C(0.72f, 0.6f, 0.46f);
    l.skin = C(0.92f, 0.72f, 0.58f);
    l.hair = C(0.3f, 0.2f, 0.12f);
    l.wood = C(0.5f, 0.32f, 0.18f);
    l.woodDark = C(0.34f, 0.21f, 0.11f);
    l.runner = C(0.42f, 0.44f, 0.48f);
    l.rope = C(0.75f, 0.68f, 0.5f);
    l.planeBody = C(0.3f, 0.48f, 0.3f);
    l.planeTrim = C(0.95f, 0.75f, 0.2f);
    out.push_back(r);
  }
  {
    Rider r{"Yuki", C(0.75f, 0.6f, 1.0f), {}};
    RiderLook& l = r.look;
    l.hat = RiderLook::Hat::Stocking;
    l.coat = C(0.5f, 0.3f, 0.72f);
    l.coatTrim = C(0.98f, 0.85f, 0.3f);
    l.trousers = C(0.22f, 0.22f, 0.3f);
    l.boots = C(0.85f, 0.3f, 0.45f);
    l.mittens = C(0.98f, 0.85f, 0.3f);
    l.scarf = C(0.98f, 0.5f, 0.65f);
    l.scarfStripe = C(0.98f, 0.9f, 0.95f);
    l.hatColor = C(0.98f, 0.82f, 0.22f);
    l.hatTrim = C(0.98f, 0.5f, 0.65f);
    l.skin = C(0.96f, 0.8f, 0.66f);
    l.hair = C(0.12f, 0.1f, 0.12f);
    l.wood = C(0.55f, 0.75f, 0.88f);
    l.woodDark = C(0.35f, 0.5f, 0.65f);
    l.runner = C(0.9f, 0.9f, 0.95f);
    l.rope = C(0.98f, 0.5f, 0.65f);
    l.planeBody = C(0.45f, 0.65f, 0.85f);
    l.planeTrim = C(0.98f, 0.82f, 0.22f);
    out.push_back(r);
  }
  {
    Rider r{"Oskar", C(1.0f, 0.85f, 0.2f), {}};
    RiderLook& l = r.look;
    l.hat = RiderLook::Hat::Helmet;
    l.coat = C(0.14f, 0.15f, 0.2f);
    l.coatTrim = C(0.99f, 0.82f, 0.1f);
    // C fills in alpha 1, which makes the band visible; riders that leave coatBand alone keep
    // alpha 0 and have none.
    l.coatBand = C(0.99f, 0.82f, 0.1f);
    l.trousers = C(0.1f, 0.1f, 0.13f);
    l.boots = C(0.99f, 0.82f, 0.1f);
    l.mittens = C(0.14f, 0.15f, 0.2f);
    l.scarf = C(0.99f, 0.82f, 0.1f);
    l.scarfStripe = C(0.14f, 0.15f, 0.2f);
    l.hatColor = C(0.98f, 0.98f, 0.98f);
    l.hatTrim = C(0.95f, 0.2f, 0.15f);
    l.skin = C(0.85f, 0.62f, 0.46f);
    l.hair = C(0.2f, 0.14f, 0.1f);
    l.wood = C(0.99f, 0.8f, 0.12f);
    l.woodDark = C(0.16f, 0.16f, 0.2f);
    l.runner = C(0.16f, 0.16f, 0.2f);
    l.rope = C(0.95f, 0.2f, 0.15f);
    l.planeBody = C(0.99f, 0.8f, 0.12f);
    l.planeTrim = C(0.14f, 0.15f, 0.2f);
    out.push_back(r);
  }
  {
    Rider r{"Frida", C(0.4f, 0.9f, 0.85f), {}};
    RiderLook& l = r.look;
    l.hat = RiderLook::Hat::Earmuffs;
    l.hairStyle = RiderLook::Hair::Braid;
    l.freckles = true;
    l.coat = C(0.1f, 0.62f, 0.62f);
    l.coatTrim = C(0.98f, 0.98f, 0.96f);
    l.trousers = C(0.95f, 0.95f, 0.95f);
    l.boots = C(0.9f, 0.35f, 0.55f);
    l.mittens = C(0.98f, 0.55f, 0.7f);
    l.scarf = C(0.98f, 0.55f, 0.7f);
    l.scarfStripe = C(0.98f, 0.98f, 0.96f);
    l.hatColor = C(0.98f, 0.6f, 0.75f);
    l.hatTrim = C(0.98f, 0.98f, 0.96f);
    l.skin = C(0.99f, 0.86f, 0.76f);
    l.hair = C(0.96f, 0.78f, 0.38f);
    l.wood = C(0.95f, 0.45f, 0.6f);
    l.woodDark = C(0.7f, 0.25f, 0.4f);
    l.runner = C(0.98f, 0.98f, 0.96f);
    l.rope = C(0.1f, 0.62f, 0.62f);
    l.planeBody = C(0.1f, 0.62f, 0.62f);
    l.planeTrim = C(0.98f, 0.6f, 0.75f);
    out.push_back(r);
  }
  {
    Rider r{"Sven", C(0.55f, 0.75f, 1.0f), {}};
    RiderLook& l = r.look;
    l.hat = RiderLook::Hat::Horned;
    l.beard = true;
    l.coat = C(0.16f, 0.3f, 0.62f);
    l.coatTrim = C(0.85f, 0.72f, 0.5f);
    l.coatBand = C(0.55f, 0.35f, 0.18f);
    l.trousers = C(0.45f, 0.3f, 0.2f);
    l.boots = C(0.3f, 0.2f, 0.13f);
    l.mittens = C(0.6f, 0.42f, 0.26f);
    l.scarf = C(0.85f, 0.15f, 0.12f);
    l.scarfStripe = C(0.98f, 0.85f, 0.3f);
    l.hatColor = C(0.62f, 0.65f, 0.7f);
    l.hatTrim = C(0.96f, 0.92f, 0.8f);
    l.skin = C(0.97f, 0.78f, 0.66f);
    l.hair = C(0.9f, 0.5f, 0.18f);
    l.wood = C(0.42f, 0.26f, 0.14f);
    l.woodDark = C(0.28f, 0.17f, 0.09f);
    l.runner = C(0.62f, 0.65f, 0.7f);
    l.rope = C(0.85f, 0.15f, 0.12f);
    l.planeBody = C(0.16f, 0.3f, 0.62f);
    l.planeTrim = C(0.85f, 0.15f, 0.12f);
    out.push_back(r);
  }
  {
    Rider r{"Nina", C(1.0f, 0.7f, 0.85f), {}};
    RiderLook& l = r.look;
    l.hat = RiderLook::Hat::BunnyHood;
    l.sunglasses = true;
    l.coat = C(0.97f, 0.97f, 0.99f);
    l.coatTrim = C(0.98f, 0.5f, 0.7f);
    l.coatBand = C(0.55f, 0.85f, 0.95f);
    l.trousers = C(0.55f, 0.85f, 0.95f);
    l.boots = C(0.98f, 0.5f, 0.7f);
    l.mittens = C(0.98f, 0.5f, 0.7f);
    l.scarf = C(0.55f, 0.85f, 0.95f);
    l.scarfStripe = C(0.98f, 0.5f, 0.7f);
    l.hatColor = C(0.97f, 0.97f, 0.99f);
    l.hatTrim = C(0.98f, 0.65f, 0.78f);
    l.skin = C(0.78f, 0.55f, 0.4f);
    l.hair = C(0.16f, 0.1f, 0.08f);
    l.wood = C(0.55f, 0.85f, 0.95f);
    l.woodDark = C(0.3f, 0.6f, 0.78f);
    l.runner = C(0.98f, 0.5f, 0.7f);
    l.rope = C(0.98f, 0.98f, 0.98f);
    l.planeBody = C(0.97f, 0.97f, 0.99f);
    l.planeTrim = C(0.98f, 0.5f, 0.7f);
    out.push_back(r);
  }
  return out;
}

// The rider's root stands at z = 1; the vehicle comes forward to 0.495, just in front of the launch
// pad's deck (0.5) and behind its barrier (0.49), so the rider waits on the deck behind the barrier.
// The figure sits just behind the sled, so the sled's front and the rope cross in front of its legs.
constexpr float kSleighZ = -0.505f;
// With the root at z = 1 the figure lands at 0.496, between the sled at 0.495 and the deck at 0.5.
// An added offset of 0.005 or more would put it level with the deck or behind it.
constexpr Vec3 kCharPosSleigh{kRiderSeat.x, kRiderSeat.y, kSleighZ + 0.001f};
// The seat in the plane lies further back and at its own height, but keeps the same depth just
// behind the vehicle.
constexpr Vec3 kCharPosPlane{-0.2f, 0.1f, kSleighZ + 0.001f};

// The fuel gauge's colours for its emptied part.
constexpr Rgba kFuelNormal{1, 1, 1, 0.2f};
constexpr Rgba kFuelWarning{0.96f, 0.2f, 0.14f, 1};

// Position is relative to the parent; rotation and scale stay as CreateObject left them. The layer
// is written to this one object, so each call has to name it, even when it equals the parent's.
Object* Child(Scene& s, const char* name, Object* parent, Vec3 local, int layer, const char* tag = "") {
  Object* o = s.CreateObject(name, parent);
  o->SetLocalPosition(local);
  o->layer = layer;
  o->tag = tag;
  return o;
}

// Each circle gets an object of its own, which lets shapes in one set carry different tags, such
// as the sled's runners and the figure. No Rigidbody is added here.
void AddCircle(Scene& s, Object* set, const char* name, Vec2 at, float radius, const char* tag,
               const std::shared_ptr<PhysicsMaterial>& material, float density = 1) {
  Object* o = Child(s, name, set, {at.x, at.y, 0}, Layers::kRider, tag);
  auto* c = o->AddComponent<CircleCollider>();
  c->radius = radius;
  c->density = density;
  c->sharedMaterial = material;
}

// A drawn child: the mesh and material are shared pointers that move into the MeshRenderer, so
// nothing is copied and every object given the same pointer shows the same data.
Object* Renderer(Scene& s, const char* name, Object* parent, Vec3 local, std::shared_ptr<Mesh> mesh,
                 std::shared_ptr<Material> material, int layer) {
  Object* o = Child(s, name, parent, local, layer);
  auto* r = o->AddComponent<MeshRenderer>();
  r->mesh = std::move(mesh);
  r->sharedMaterial = std::move(material);
  return o;
}

// Everything of one rider that does not depend on a scene. The rider's template keeps it alive and
// hands it to each BuildRider call, so a change to one of these meshes or materials reaches every
// rider built from that template.
struct RiderAssets {
  Rider rider;
  std::shared_ptr<Mesh> figure, sled, plane, blade, blur, trunk, arm, legNear, legFar;
  std::shared_ptr<Material> figureMat, sleighMat;
  std::shared_ptr<PhysicsMaterial> runners, crash;
};

// Builds the loose-limbed double of the figure: a trunk with three limbs hinged to it. The doll's
// origin is the figure's sledding seat, so kShoulder and kHip can be used as they are. It is
// returned inactive, and BuildRider hands it to Player.
Ragdoll* BuildRagdoll(Scene& s, Object* root, const RiderAssets& a) {
  constexpr int kLayer = Layers::kTouchable;  // the figure may touch its own ragdoll
  Object* doll = Child(s, "Ragdoll", root, {kCharPosSleigh.x, kCharPosSleigh.y, 0}, kLayer);
  auto* ragdoll = doll->AddComponent<Ragdoll>();

  // The trunk sits at the doll's origin without rotation. The limbs rely on this, as they use one
  // joint position both in the doll's space and in the trunk's.
  Object* trunk = Renderer(s, "Body", doll, {0, 0, 0}, a.trunk, a.figureMat, kLayer);
  auto* trunkBody = trunk->AddComponent<Rigidbody>();
  trunkBody->mass = 1.6f;
  auto* coat = trunk->AddComponent<BoxCollider>();
  // The box reaches from y = 0.02 to 0.62 and so takes in both the hip at 0.08 and the shoulder at
  // 0.56.
  coat->size = {0.42f, 0.6f};
  coat->offset = {0, 0.32f};
  // The head is only a collider under the trunk, with no renderer or Rigidbody of its own; its
  // circle covers y from 0.65 to 0.99, just above the box.
  Object* head = Child(s, "Head", trunk, {0.05f, 0.82f, 0}, kLayer);
  head->AddComponent<CircleCollider>()->radius = 0.17f;

  // Makes one limb: a drawn part turned to its rest angle about the joint, with a body, a box and
  // a hinge to the trunk. The z given is depth relative to the trunk, where a smaller value is
  // nearer the viewer.
  auto limb = [&](const char* name, Vec2 joint, float angle, float z, std::shared_ptr<Mesh> mesh, float length,
                  float width, float mass, float lower, float upper) {
    Object* o = Renderer(s, name, doll, {joint.x, joint.y, z}, std::move(mesh), a.figureMat, kLayer);
    // The limb meshes point along +x from their joint, so this turn alone sets the pose. The arm
    // at -22 degrees puts its end, 0.42 away, about 0.39 ahead of the shoulder and 0.16 below it.
    o->SetLocalRotation(angle);
    auto* body = o->AddComponent<Rigidbody>();
    body->mass = mass;
    auto* box = o->AddComponent<BoxCollider>();
    box->size = {length, width};
    // Half the length forward, so the box starts at the joint instead of being centred on it: a
    // leg of 0.68 + 0.1 = 0.78 is centred at 0.39 and spans 0 to 0.78.
    box->offset = {length * 0.5f, 0};
    auto* hinge = o->AddComponent<HingeJoint>();
    hinge->connectedBody = trunkBody;
    // The same point as the limb's own position, now read in the trunk's space. If the trunk were
    // moved or turned within the doll, the two would no longer meet.
    hinge->connectedAnchor = joint;
    hinge->autoConfigureConnectedAnchor = false;
    hinge->useLimits = true;
    hinge->lowerAngle = lower;
    hinge->upperAngle = upper;
    return body;
  };
  // The far leg is drawn behind the coat, the near one and the arm in front of it.
  ragdoll->rb_LegL = limb("LegL", kHip + Vec2{0.04f, 0}, kLegAngle + 4, 0.02f, a.legFar, kLegLength + 0.1f, 0.16f, 0.45f,
                          -100, 45);
  // The near leg hangs from the hip itself at 8 degrees; the far one starts 0.04 further forward
  // at 12 degrees, so the pair does not coincide.
  ragdoll->rb_LegR = limb("LegR", kHip, kLegAngle, -0.02f, a.legNear, kLegLength + 0.1f, 0.16f, 0.45f, -100, 45);
  ragdoll->rb_Arm = limb("Arm", kShoulder, kArmAngle, -0.03f, a.arm, kArmLength + 0.1f, 0.13f, 0.3f, -120, 150);
  ragdoll->rb_Body = trunkBody;
  doll->SetActive(false);
  return ragdoll;
}

// Assembles one rider and returns its root. On return the sled, the figure and the sledding
// colliders are active, while the propeller, the ragdoll and the other two collider sets are not.
// Player is added early but gets its references only at the end, so nothing in between may count
// on them.
Object* BuildRider(Scene& s, const RiderAssets& a) {
  Object* root = s.CreateObject("Rider_" + a.rider.name);
  root->layer = Layers::kRider;
  auto* body = root->AddComponent<Rigidbody>();
  body->mass = kMass;
  body->gravityScale = kGravityScale;
  body->angularDamping = kAngularDamping;
  auto* player = root->AddComponent<Player>();
  auto* physSound = root->AddComponent<PhysSound>();
  AuthorSledPhysSound(*physSound);

  // The vehicle.
  Object* vehicle = Renderer(s, "Sleigh", root, {0, 0, kSleighZ}, a.sled, a.sleighMat, Layers::kRider);
  auto* sleigh = vehicle->AddComponent<Sleigh>();
  // The same renderer that was just given the sled mesh, so the vehicle starts out as a sled.
  sleigh->meshFilter = vehicle->GetComponent<MeshRenderer>();
  sleigh->mat = a.sleighMat;
  // The two meshes must keep matching vertices in the same order, or blending from one to the
  // other would tear the shape apart.
  sleigh->mesh1 = a.sled;
  sleigh->mesh2 = a.plane;
  auto* engine = vehicle->AddComponent<AudioSource>();
  engine->SetClip(Sounds().engine);
  engine->SetLoop(true);
  // A looping source at volume 0 cannot be heard until its volume is raised.
  engine->SetVolume(0);
  sleigh->aSrc = engine;
  // The position in the propeller list follows the mesh number: 0 is the blade, 1 the blur. Both
  // stand 0.01 nearer the viewer than the vehicle, so they are not hidden by it.
  for (int i = 0; i < 2; ++i) {
    Object* blade = Renderer(s, i == 0 ? "Propeller_0" : "Propeller_1", vehicle, {0, 0, -0.01f}, i == 0 ? a.blade : a.blur,
                             a.sleighMat, Layers::kRider);
    blade->SetActive(false);
    sleigh->propeller.push_back(blade);
  }

  // The fuel gauge: the emptied part of its ring is faint with fuel to spare and red when it runs low.
  Object* fuel = Child(s, "FuelIndicator", vehicle, {}, Layers::kRider);
  auto* gauge = fuel->AddComponent<FuelIndicator>();
  auto* warning = fuel->AddComponent<AudioSource>();
  warning->SetClip(Sounds().lowFuelWarning);
  warning->SetLoop(true);
  gauge->aSrc = warning;
  gauge->normalColor = kFuelNormal;
  gauge->warningColor = kFuelWarning;

  // A child of the root and not of the vehicle, so it can move between the sled's seat and the
  // plane's without the vehicle moving. Its material is the clip-plane kind, which hides the part
  // inside the sled.
  Object* figure = Renderer(s, "Character", root, kCharPosSleigh, a.figure, a.figureMat, Layers::kRider);

  // Sledding: a small wheel under each end of the runners, and the figure's body above the seat.
  Object* game = Child(s, "CollidersGame", root, {}, Layers::kRider);
  // Raising the centre by the radius keeps the lowest point at y = -0.5, where the drawn runners
  // are, whatever kRunnerRadius is. With a radius of 0.1 the centre would be at -0.4.
  AddCircle(s, game, "RunnerBack", {-0.72f, -0.5f + kRunnerRadius}, kRunnerRadius, Player::kSleighTag, a.runners,
            kRunnerDensity);
  AddCircle(s, game, "RunnerFront", {0.72f, -0.5f + kRunnerRadius}, kRunnerRadius, Player::kSleighTag, a.runners,
            kRunnerDensity);
  // Low enough to pass under the launch pad's barrier (0.68 above the pad's origin).
  AddCircle(s, game, "Figure", {kCharPosSleigh.x + 0.02f, kCharPosSleigh.y + 0.26f}, 0.25f, Player::kCharacterTag,
            a.runners);

  // Flying: the fuselage with its skis.
  Object* plane = Child(s, "CollidersPlane", root, {}, Layers::kRider);
  Object* fuselage = Child(s, "Fuselage", plane, {}, Layers::kRider, Player::kSleighTag);
  auto* hull = fuselage->AddComponent<PolygonCollider>();
  // A convex outline, listed counter-clockwise. Its flat underside from x = -0.3 to 0.7 lies at y
  // = -0.5 like the bottom of the runner circles, so changing sets keeps the height above the
  // ground. This set has no shape with the character tag.
  hull->SetPath({{-0.3f, -0.5f}, {0.7f, -0.5f}, {0.95f, 0.17f}, {0.8f, 0.42f}, {-1.12f, 0.3f}, {-1.12f, 0.1f}});
  hull->sharedMaterial = a.runners;
  plane->SetActive(false);

  // Crashed: the empty sled, which drags to a stop.
  Object* crash = Child(s, "CollidersCrash", root, {}, Layers::kRider);
  Object* wreck = Child(s, "Sled", crash, {}, Layers::kRider, Player::kSleighTag);
  auto* shell = wreck->AddComponent<PolygonCollider>();
  // Also convex and flat at y = -0.5, but its top ends at 0.1, so no collider is left where the
  // figure sat.
  shell->SetPath({{-1.0f, -0.5f}, {0.85f, -0.5f}, {1.07f, -0.2f}, {1.0f, 0.1f}, {-1.0f, 0.1f}});
  // A material separate from the runners' one, so the friction after a crash can be tuned without
  // changing how the sled glides.
  shell->sharedMaterial = a.crash;
  crash->SetActive(false);

  player->charName = a.rider.name;
  player->charNameColor = a.rider.nameColor;
  player->rb = body;
  player->character = figure;
  player->physSound = physSound;
  // The ragdoll is built here, inside the same root, so each rider owns its own and no later call
  // has to supply one.
  player->ragdoll = BuildRagdoll(s, root, a);
  player->charPosSleigh = kCharPosSleigh;
  player->charPosPlane = kCharPosPlane;
  player->sleigh = sleigh;
  player->fuelIndicator = gauge;
  player->collidersGame = game;
  player->collidersPlane = plane;
  player->collidersCrash = crash;
  return root;
}

}  // namespace

// Returns a copy, which it must: the list is a temporary that is gone once this statement ends.
// front() relies on the table never being empty.
RiderLook FirstRiderLook() { return Riders().front().look; }
int RiderTemplateCount() { return static_cast<int>(Riders().size()); }
// Plain data for each rider, with no meshes or scene objects made, in table order so that card i
// describes template i.
std::vector<RiderCard> RiderCards() {
  std::vector<RiderCard> out;
  for (const Rider& r : Riders()) out.push_back({r.name, r.nameColor, r.look});
  return out;
}

// Does the costly work up front: all meshes and materials are made here, and running a template
// later only creates objects and components.
std::vector<Template> MakeRiderTemplates() {
  std::vector<Template> out;
  for (const Rider& rider : Riders()) {
    auto a = std::make_shared<RiderAssets>();
    // A copy, because the list being looped over is a temporary that does not outlive the loop,
    // while the template does.
    a->rider = rider;
    a->figure = FigureMesh(rider.look);
    a->sled = SledMesh(rider.look);
    a->plane = PlaneMesh(rider.look);
    // The propeller does not depend on the look, so every rider gets blades of the same shape,
    // coloured by the mesh and drawn with that rider's own sleigh material.
    a->blade = PropellerMesh(0);
    a->blur = PropellerMesh(1);
    a->trunk = RagdollTrunkMesh(rider.look);
    a->arm = RagdollArmMesh(rider.look);
    a->legNear = RagdollLegMesh(rider.look, false);
    a->legFar = RagdollLegMesh(rider.look, true);
    // Each rider has its own pair, so the locked look darkens only that rider.
    a->figureMat = std::make_shared<Material>(MaterialKind::ClipPlane, "Figure_" + rider.name);
    a->sleighMat = std::make_shared<Material>(MaterialKind::Solid, "Sleigh_" + rider.name);
    a->runners = std::make_shared<PhysicsMaterial>();
    a->runners->friction = kRunnerFriction;
    a->crash = std::make_shared<PhysicsMaterial>();
    a->crash->friction = kCrashFriction;
    // Capturing the shared pointer by value keeps the assets alive for as long as any copy of the
    // template exists; a reference to a would dangle after this pass of the loop.
    out.push_back([a](Scene& s) { return BuildRider(s, *a); });
  }
  return out;
}

// The mesh and the material are fetched once, now, and every puff shares them. The template holds
// its own copies and no reference to m, so a material put into m afterwards does not reach it.
Template MakeDustTrailParticleTemplate(const Data::ColorizedMaterials& m) {
  auto mesh = DustPuffMesh();
  auto material = m.mat_DustTrailParticle;
  return [mesh, material](Scene& s) {
    Object* puff = s.CreateObject("DustTrailParticle");
    auto* r = puff->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->sharedMaterial = material;
    puff->AddComponent<DustTrailParticle>();
    return puff;
  };
}

// Call this once data.colorizedMaterials holds its dust material, since the puff template takes it
// at this moment. Both fields are replaced, not appended to, so a second call makes a fresh set of
// templates.
void AddRiderTemplates(Data& data) {
  data.pfb_Characters = MakeRiderTemplates();
  data.pfb_DustTrailParticle = MakeDustTrailParticleTemplate(data.colorizedMaterials);
}

}  // namespace sledrun
