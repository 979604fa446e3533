// The things to collect and the sky they hang in: the gold coin, the plane pickup and the clouds.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/level_templates.h"
#include "content/mesh_art.h"
#include "platform/engine/circle_collider.h"
#include "platform/engine/material.h"
#include "platform/engine/mesh_renderer.h"
#include "player/bonus_aircraft.h"
#include "player/bonus_coin.h"

namespace sledrun {
namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr const char* kCoinTag = Tags::kBonusCoin;
constexpr const char* kAircraftTag = Tags::kBonusAircraft;

constexpr float kCoinRadius = 0.3f;
// The coin is drawn in greys that its gold multiplies: white is the brightest gold.
constexpr Rgba kGold{1.0f, 0.78f, 0.16f, 1};
constexpr Rgba kWhite{1, 1, 1, 1};

constexpr float kBadgeRadius = 0.4f;
constexpr Rgba kBadgeSky{0.36f, 0.66f, 0.93f, 1};
constexpr Rgba kBadgeRing{0.14f, 0.24f, 0.5f, 1};
constexpr Rgba kBadgeEdge{1.0f, 0.98f, 0.92f, 1};
constexpr Rgba kPlaneRed{0.88f, 0.2f, 0.16f, 1};
constexpr Rgba kPlaneDark{0.55f, 0.1f, 0.1f, 1};
constexpr Rgba kPropeller{0.25f, 0.22f, 0.22f, 1};

// The clouds' own shading; the ambient light tints it.
constexpr Rgba kCloudTop{1, 1, 1, 1};
constexpr Rgba kCloudShade{0.84f, 0.88f, 0.95f, 1};

// A star of the given points, its tips at r and its inner corners at rInner, one tip straight up.
std::vector<Vec2> Star(Vec2 c, int points, float r, float rInner) {
  std::vector<Vec2> out;
  for (int i = 0; i < points * 2; ++i) {
    const float a = kTwoPi * (0.25f + static_cast<float>(i) / (points * 2));
    const float k = i % 2 == 0 ? r : rInner;
    out.push_back({c.x + std::cos(a) * k, c.y + std::sin(a) * k});
  }
  return out;
}

// The pickup: a trigger area on the root, its picture on a child (the picture swells when taken; the
// area does not).
Template PickupTemplate(const char* name, const char* tag, float radius, std::shared_ptr<Mesh> mesh,
                        std::shared_ptr<Material> material, bool coin) {
  return [=](Scene& s) {
    Object* o = s.CreateObject(name);
    o->tag = tag;
    auto* area = o->AddComponent<CircleCollider>();
    area->radius = radius;
    area->isTrigger = true;
    Object* picture = s.CreateObject("Picture", o);
    auto* r = picture->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->sharedMaterial = material;
    if (coin) {
      o->AddComponent<BonusCoin>()->coinRenderer = r;
    } else {
      o->AddComponent<BonusAircraft>()->coinRenderer = r;
    }
    return o;
  };
}

struct CloudShape {
  std::vector<Vec3> puffs;  // (x, y, radius), tenths of the cloud's size on the sky
};

Template CloudTemplate(const std::shared_ptr<Material>& material, const CloudShape& shape, int index) {
  MeshArt art;
  float left = 0, right = 0;
  for (const Vec3& p : shape.puffs) {
    left = std::min(left, p.x - p.z);
    right = std::max(right, p.x + p.z);
  }
  // A soft, flattened body first, shaded underneath; then the puffs heaped on it like wool, the lower
  // ones first, each brighter at its heart.
  const float mid = (left + right) * 0.5f, half = (right - left) * 0.5f;
  art.Ellipse({mid, 0.025f}, {half * 0.95f, 0.045f}, 40, MeshArt::Mix(kCloudShade, kCloudTop, 0.6f), kCloudShade);
  std::vector<Vec3> puffs = shape.puffs;
  std::sort(puffs.begin(), puffs.end(), [](Vec3 a, Vec3 b) { return a.y < b.y; });
  for (const Vec3& p : puffs) {
    art.Ellipse({p.x, p.y}, {p.z, p.z * 0.9f}, 32, kCloudTop, MeshArt::Mix(kCloudShade, kCloudTop, 0.6f));
  }
  auto mesh = art.Build();
  return [material, mesh, index](Scene& s) {
    Object* o = s.CreateObject("Cloud_" + std::to_string(index));
    // Behind the coins that share its sky.
    Object* picture = s.CreateObject("Picture", o);
    picture->SetLocalPosition({0, 0, 0.5f});
    auto* r = picture->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->sharedMaterial = material;
    return o;
  };
}

}  // namespace

Template MakeCoinTemplate() {
  MeshArt art;
  const Vec2 c{0, 0};
  // Rim, its bevel and the face, the face a little sunk so the rim stands out.
  art.Ellipse(c, {kCoinRadius, kCoinRadius}, 40, MeshArt::Shade(kWhite, 0.78f), MeshArt::Shade(kWhite, 0.62f));
  art.Ellipse(c, {kCoinRadius * 0.86f, kCoinRadius * 0.86f}, 40, MeshArt::Shade(kWhite, 0.98f),
              MeshArt::Shade(kWhite, 0.9f));
  art.Ellipse(c, {kCoinRadius * 0.78f, kCoinRadius * 0.78f}, 40, MeshArt::Shade(kWhite, 0.72f),
              MeshArt::Shade(kWhite, 0.82f));
  // The star, raised: a shadowed copy under it.
  art.Polygon(Star({0.012f, -0.014f}, 5, kCoinRadius * 0.56f, kCoinRadius * 0.24f), MeshArt::Shade(kWhite, 0.55f));
  art.Polygon(Star(c, 5, kCoinRadius * 0.56f, kCoinRadius * 0.24f), kWhite);
  // A glint on the rim at the upper left.
  std::vector<Vec2> glint;
  for (int i = 0; i <= 8; ++i) {
    const float a = kTwoPi * (0.3f + 0.12f * static_cast<float>(i) / 8);
    glint.push_back({std::cos(a) * kCoinRadius * 0.95f, std::sin(a) * kCoinRadius * 0.95f});
  }
  for (int i = 8; i >= 0; --i) {
    const float a = kTwoPi * (0.3f + 0.12f * static_cast<float>(i) / 8);
    glint.push_back({std::cos(a) * kCoinRadius * 0.88f, std::sin(a) * kCoinRadius * 0.88f});
  }
  art.Polygon(glint, kWhite);
  auto material = std::make_shared<Material>(MaterialKind::Sprite, "Coin");
  material->SetColor(kWhite);
  material->SetColor("_CoinColor", kGold);
  return PickupTemplate("Coin", kCoinTag, kCoinRadius, art.Build(), material, true);
}

Template MakeAircraftTemplate() {
  MeshArt art;
  // A round badge: a white edge, a deep blue ring and a patch of sky.
  art.Ellipse({0, 0}, {kBadgeRadius, kBadgeRadius}, 40, kBadgeEdge, kBadgeEdge);
  art.Ellipse({0, 0}, {kBadgeRadius * 0.93f, kBadgeRadius * 0.93f}, 40, kBadgeRing, MeshArt::Shade(kBadgeRing, 0.8f));
  art.Ellipse({0, 0}, {kBadgeRadius * 0.8f, kBadgeRadius * 0.8f}, 40, MeshArt::Mix(kBadgeSky, kWhite, 0.35f),
              kBadgeSky);
  // The propeller plane flying right, seen from the side: the tail, the fuselage, the wing across it,
  // the cockpit and the spinning propeller.
  art.Polygon(std::vector<Vec2>{{-0.27f, 0.03f}, {-0.2f, 0.03f}, {-0.15f, 0.06f}, {-0.25f, 0.19f}, {-0.3f, 0.19f}},
              kPlaneDark);
  const std::vector<Vec2> fuselage = {{-0.28f, 0.02f}, {-0.12f, -0.04f}, {0.14f, -0.07f}, {0.23f, -0.05f},
                                      {0.24f, 0.04f},  {0.15f, 0.07f},   {-0.12f, 0.06f}, {-0.28f, 0.06f}};
  std::vector<Rgba> hull;
  for (const Vec2& p : fuselage) hull.push_back(MeshArt::Shade(kPlaneRed, 0.8f + 2.0f * (p.y + 0.05f)));
  art.Polygon(fuselage, hull);
  art.Polygon(std::vector<Vec2>{{-0.32f, 0.02f}, {-0.17f, 0.02f}, {-0.17f, 0.06f}, {-0.31f, 0.06f}}, kPlaneDark);
  art.Polygon(std::vector<Vec2>{{-0.01f, 0.06f}, {0.03f, 0.13f}, {0.1f, 0.13f}, {0.12f, 0.07f}},
              MeshArt::Mix(kBadgeSky, kWhite, 0.8f));
  art.Polygon(std::vector<Vec2>{{-0.1f, -0.02f}, {0.16f, -0.03f}, {0.15f, -0.075f}, {-0.08f, -0.07f}}, kPlaneDark);
  art.Line({0.02f, -0.07f}, {0.02f, -0.14f}, 0.02f, kPropeller);
  art.Ellipse({0.02f, -0.15f}, {0.03f, 0.03f}, 12, kPropeller, kPropeller);
  // The propeller: the blur of its blades and its spinner.
  art.Ellipse({0.255f, 0.0f}, {0.02f, 0.16f}, 16, MeshArt::WithAlpha(kPropeller, 0.7f),
              MeshArt::WithAlpha(kPropeller, 0.15f));
  art.Polygon(std::vector<Vec2>{{0.23f, -0.04f}, {0.29f, 0.0f}, {0.23f, 0.04f}}, kPropeller);
  auto material = std::make_shared<Material>(MaterialKind::Solid, "Aircraft");
  material->SetColor(kWhite);
  return PickupTemplate("Aircraft", kAircraftTag, kBadgeRadius, art.Build(), material, false);
}

std::vector<Template> MakeCloudTemplates(const Data::ColorizedMaterials& m) {
  const std::vector<CloudShape> shapes = {
      {{{-0.15f, 0.05f, 0.05f}, {-0.05f, 0.08f, 0.08f}, {0.07f, 0.075f, 0.07f}, {0.16f, 0.045f, 0.045f}}},
      {{{-0.09f, 0.045f, 0.045f}, {0.0f, 0.075f, 0.065f}, {0.09f, 0.045f, 0.04f}}},
      {{{-0.24f, 0.04f, 0.035f}, {-0.15f, 0.065f, 0.06f}, {-0.03f, 0.09f, 0.08f}, {0.09f, 0.075f, 0.07f},
        {0.19f, 0.055f, 0.05f}, {0.26f, 0.035f, 0.03f}}},
  };
  std::vector<Template> out;
  for (size_t i = 0; i < shapes.size(); ++i) out.push_back(CloudTemplate(m.mat_Obstacle_Cloud, shapes[i], static_cast<int>(i)));
  return out;
}

}  // namespace sledrun
