// The creatures of the road: the hedgehog that patters along it and the bird that flies at the plane.
#include <cmath>
#include <string>
#include <vector>

#include "content/level_templates.h"
#include "content/mesh_art.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/polygon_collider.h"
#include "platform/engine/rigidbody.h"
#include "player/bird.h"
#include "player/hedgehog.h"

namespace sledrun {
namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr float kBehindRoad = 0.05f;

// The hedgehog's own colours; its material only tints them with the ambient light.
constexpr Rgba kSpines{0.46f, 0.33f, 0.22f, 1};
constexpr Rgba kSpineTips{0.80f, 0.70f, 0.55f, 1};
constexpr Rgba kFace{0.84f, 0.68f, 0.50f, 1};
constexpr Rgba kNose{0.08f, 0.06f, 0.06f, 1};
constexpr Rgba kFoot{0.30f, 0.20f, 0.14f, 1};
// The bird's greys; the palette's bird colour tints them all.
constexpr Rgba kFeather{1, 1, 1, 1};
constexpr Rgba kBeak{1.0f, 0.72f, 0.25f, 1};
constexpr Rgba kEye{0.05f, 0.05f, 0.08f, 1};

Object* ArtChild(Scene& s, const char* name, Object* parent, Vec3 local, std::shared_ptr<Mesh> mesh,
                 std::shared_ptr<Material> material) {
  Object* o = s.CreateObject(name, parent);
  o->layer = parent->layer;
  o->SetLocalPosition(local);
  auto* r = o->AddComponent<MeshRenderer>();
  r->mesh = std::move(mesh);
  r->sharedMaterial = std::move(material);
  return o;
}

// Facing left, the way it walks: a spiny dome on its origin, the pointed snout low on the left.
std::vector<Vec2> HedgehogOutline() {
  return {{-0.08f, 0.026f}, {-0.062f, 0.042f}, {-0.045f, 0.062f}, {-0.02f, 0.078f}, {0.01f, 0.082f},
          {0.04f, 0.072f},  {0.06f, 0.055f},   {0.068f, 0.032f},  {0.06f, 0.0f},    {-0.05f, 0.0f}};
}

}  // namespace

Template MakeHedgehogTemplate(const Data::ColorizedMaterials& m, const CreatureClips& clips) {
  MeshArt body;
  // The spines: a zigzag crown around the back, each spike pale at its tip.
  const Vec2 c{0.006f, 0.022f};
  const int spikes = 15;
  std::vector<Vec2> crown;
  std::vector<Rgba> crownColors;
  for (int i = 0; i <= spikes * 2; ++i) {
    const float t = static_cast<float>(i) / (spikes * 2);
    const float a = kTwoPi * (0.02f + 0.5f * t);  // from the tail round over the back to the neck
    const bool tip = i % 2 == 1;
    const float r = tip ? 0.074f : 0.058f;
    crown.push_back({c.x + std::cos(a) * r * 1.05f, c.y + std::sin(a) * r * 0.85f});
    crownColors.push_back(tip ? kSpineTips : kSpines);
  }
  crown.push_back({c.x - 0.04f, c.y - 0.006f});
  crownColors.push_back(kSpines);
  crown.push_back({c.x + 0.06f, c.y - 0.006f});
  crownColors.push_back(kSpines);
  body.Polygon(crown, crownColors);
  body.Ellipse({c.x + 0.004f, c.y + 0.018f}, {0.058f, 0.032f}, 20, MeshArt::Shade(kSpines, 1.15f), kSpines);
  // Short pale spines over the back, in rows that follow its curve.
  for (int row = 0; row < 3; ++row) {
    const float r = 0.022f + 0.014f * static_cast<float>(row);
    for (int i = 0; i < 5 + row; ++i) {
      const float a = kTwoPi * (0.06f + (0.34f + 0.02f * row) * (static_cast<float>(i) + 0.5f * (row % 2)) / (5 + row));
      const Vec2 from{c.x + std::cos(a) * r, c.y + 0.008f + std::sin(a) * r * 0.8f};
      const Vec2 dir{std::cos(a + 0.5f), std::sin(a + 0.5f)};
      body.Line(from, from + dir * 0.014f, 0.0035f, MeshArt::Shade(kSpineTips, 0.85f));
    }
  }
  // The face: a pale wedge with a pointed snout, a black nose and a bright eye.
  const std::vector<Vec2> face = {{-0.028f, 0.06f}, {-0.05f, 0.046f}, {-0.078f, 0.03f}, {-0.074f, 0.023f},
                                  {-0.05f, 0.016f}, {-0.02f, 0.018f}, {-0.012f, 0.04f}};
  body.Polygon(face, kFace);
  body.Ellipse({-0.078f, 0.028f}, {0.0065f, 0.0055f}, 10, kNose, kNose);
  body.Ellipse({-0.042f, 0.043f}, {0.0055f, 0.0062f}, 10, kNose, kNose);
  body.Ellipse({-0.0435f, 0.045f}, {0.0018f, 0.0018f}, 6, {1, 1, 1, 1}, {1, 1, 1, 1});
  body.Ellipse({-0.025f, 0.058f}, {0.007f, 0.004f}, 8, MeshArt::Shade(kFace, 0.8f), MeshArt::Shade(kFace, 0.8f));
  auto bodyMesh = body.Build();
  auto footMesh = MeshArt().Ellipse({0, 0}, {0.011f, 0.007f}, 10, MeshArt::Shade(kFoot, 1.2f), kFoot).Build();

  auto material = m.mat_Obstacle_Hedgehog;
  const std::vector<Vec2> outline = HedgehogOutline();
  return [material, bodyMesh, footMesh, outline, clips](Scene& s) {
    Object* o = s.CreateObject("Hedgehog");
    o->layer = Layers::kObstacle;
    ArtChild(s, "Body", o, {0, 0, kBehindRoad}, bodyMesh, material);
    // The legs just behind the body, their feet on the snow.
    Object* legL = ArtChild(s, "LegL", o, {-0.03f, 0.007f, kBehindRoad + 0.001f}, footMesh, material);
    Object* legR = ArtChild(s, "LegR", o, {0.035f, 0.007f, kBehindRoad + 0.001f}, footMesh, material);
    o->AddComponent<PolygonCollider>()->SetPath(outline);
    auto* h = o->AddComponent<Hedgehog>();
    h->legL = legL;
    h->legR = legR;
    h->hitMask = Layers::kGroundMask;
    h->snd_Footstep = clips.footsteps;
    return o;
  };
}

Template MakeBirdTemplate(const Data::ColorizedMaterials& m, const CreatureClips& clips) {
  // Facing left, the way it flies: a plump body, a head with a beak, a fanned tail.
  MeshArt body;
  const std::vector<Vec2> tail = {{0.22f, 0.02f}, {0.5f, 0.12f}, {0.54f, 0.04f}, {0.52f, -0.04f}, {0.24f, -0.05f}};
  body.Polygon(tail, std::vector<Rgba>{MeshArt::Shade(kFeather, 0.8f), MeshArt::Shade(kFeather, 0.6f), MeshArt::Shade(kFeather, 0.62f),
                      MeshArt::Shade(kFeather, 0.6f), MeshArt::Shade(kFeather, 0.75f)});
  body.Ellipse({0.02f, 0}, {0.3f, 0.15f}, 24, kFeather, MeshArt::Shade(kFeather, 0.78f));
  // A paler breast under the body.
  body.Ellipse({-0.06f, -0.05f}, {0.17f, 0.08f}, 18, {1, 1, 1, 1}, MeshArt::Shade(kFeather, 0.92f));
  body.Ellipse({-0.26f, 0.08f}, {0.12f, 0.11f}, 18, kFeather, MeshArt::Shade(kFeather, 0.85f));
  const std::vector<Vec2> beak = {{-0.35f, 0.11f}, {-0.47f, 0.07f}, {-0.35f, 0.04f}};
  body.Polygon(beak, kBeak);
  body.Ellipse({-0.29f, 0.11f}, {0.028f, 0.028f}, 12, kEye, kEye);
  body.Ellipse({-0.297f, 0.118f}, {0.009f, 0.009f}, 8, {1, 1, 1, 1}, {1, 1, 1, 1});
  // The far wing, still, behind the body.
  MeshArt farWing;
  farWing.Polygon(std::vector<Vec2>{{-0.05f, 0.05f}, {0.05f, 0.3f}, {0.16f, 0.26f}, {0.12f, 0.04f}},
                  MeshArt::Shade(kFeather, 0.55f));
  // The near wing from its shoulder at its origin, raised; the flap mirrors it below.
  MeshArt wing;
  const std::vector<Vec2> feathers = {{-0.09f, 0},      {-0.12f, 0.14f}, {-0.08f, 0.3f}, {0.0f, 0.42f},
                                      {0.04f, 0.36f},   {0.08f, 0.38f},  {0.1f, 0.3f},   {0.15f, 0.3f},
                                      {0.14f, 0.2f},    {0.18f, 0.16f},  {0.12f, 0.02f}};
  std::vector<Rgba> shades;
  for (const Vec2& p : feathers) shades.push_back(MeshArt::Shade(kFeather, 0.95f - 0.35f * (p.y / 0.42f)));
  wing.Polygon(feathers, shades);
  for (float x : {-0.04f, 0.02f, 0.08f})
    wing.Line({x, 0.03f}, {x + 0.02f, 0.26f}, 0.012f, MeshArt::Shade(kFeather, 0.65f));
  auto bodyMesh = body.Build(), farWingMesh = farWing.Build(), wingMesh = wing.Build();

  const std::vector<Vec2> outline = {{-0.47f, 0.07f}, {-0.34f, 0.19f}, {-0.18f, 0.14f}, {0.2f, 0.13f},
                                     {0.52f, 0.1f},   {0.52f, -0.05f}, {0.0f, -0.15f},  {-0.3f, -0.04f}};
  auto material = m.mat_Obstacle_Bird;
  return [material, bodyMesh, farWingMesh, wingMesh, outline, clips](Scene& s) {
    Object* o = s.CreateObject("Bird");
    o->layer = Layers::kBird;
    ArtChild(s, "FarWing", o, {0.02f, 0.06f, 0.002f}, farWingMesh, material);
    ArtChild(s, "Body", o, {0, 0, 0}, bodyMesh, material);
    Object* wing = ArtChild(s, "Wing", o, {0.0f, 0.06f, -0.002f}, wingMesh, material);
    auto* rb = o->AddComponent<Rigidbody>();
    rb->bodyType = BodyType::Kinematic;
    rb->mass = 0.3f;
    o->AddComponent<PolygonCollider>()->SetPath(outline);
    auto* cry = o->AddComponent<AudioSource>();
    auto* bird = o->AddComponent<Bird>();
    bird->wing = wing;
    bird->rb = rb;
    bird->audioSource = cry;
    bird->snd_BirdPain = clips.birdPain;
    bird->snd_BirdFlap = clips.birdFlap;
    return o;
  };
}

}  // namespace sledrun
