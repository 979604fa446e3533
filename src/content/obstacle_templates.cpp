// Things on the road: the snow-capped stones, and the kicker of the backflip lesson.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/level_templates.h"
#include "content/mesh_art.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/polygon_collider.h"

namespace sledrun {
namespace {

constexpr Rgba kRock{1.0f, 1.0f, 1.0f, 1};
constexpr Rgba kSnow{1.0f, 1.0f, 1.0f, 1};
constexpr Rgba kWood{0.62f, 0.42f, 0.25f, 1};
constexpr Rgba kWoodDark{0.42f, 0.27f, 0.15f, 1};
constexpr Rgba kPackedSnow{0.95f, 0.97f, 1.0f, 1};
constexpr float kTwoPi = 6.2831853f;
constexpr float kBehindRoad = 0.05f;

struct StoneShape {
  float width, height;
  std::vector<float> wobble;  // per outline point, so each stone has its own lumps
};

// A rounded boulder standing on its origin (a little sunk), at a tenth of its size on the road.
std::vector<Vec2> StoneOutline(const StoneShape& s) {
  std::vector<Vec2> pts;
  const int n = static_cast<int>(s.wobble.size());
  const Vec2 c{0, s.height * 0.42f};
  for (int k = 0; k < n; ++k) {
    const float a = kTwoPi * static_cast<float>(k) / static_cast<float>(n);
    const float ca = std::cos(a), sa = std::sin(a);
    const float x = std::copysign(std::pow(std::fabs(ca), 0.9f), ca) * s.width * 0.5f;
    const float y = std::copysign(std::pow(std::fabs(sa), 0.9f), sa) * s.height * 0.58f;
    const float w = 1.0f + s.wobble[static_cast<size_t>(k)];
    pts.push_back({c.x + x * w, std::max(-0.03f, c.y + y * w)});
  }
  return pts;
}

Template StoneTemplate(const std::shared_ptr<Material>& material, const StoneShape& shape, int index) {
  const std::vector<Vec2> outline = StoneOutline(shape);
  float top = 0;
  for (const Vec2& p : outline) top = std::max(top, p.y);
  const float capLine = top - shape.height * 0.28f;

  MeshArt art;
  std::vector<Rgba> shades;
  // Lit from the upper left, the foot in the shade.
  for (const Vec2& p : outline)
    shades.push_back(MeshArt::Shade(kRock, 0.72f + 0.3f * (p.y / top) - 0.25f * (p.x / shape.width)));
  art.Polygon(outline, shades);

  // The cap: the top of the outline, right to left, closed by a wavy lower edge back to the right.
  std::vector<Vec2> cap;
  for (const Vec2& p : outline)
    if (p.y >= capLine) cap.push_back(p);
  std::sort(cap.begin(), cap.end(), [](Vec2 a, Vec2 b) { return a.x > b.x; });
  if (cap.size() >= 2) {
    const float right = cap.front().x, left = cap.back().x;
    const int waves = 7;
    for (int i = 1; i < waves; ++i) {
      const float t = static_cast<float>(i) / waves;
      const float dip = (0.07f + 0.05f * std::sin(t * 9.4f)) * shape.height;
      cap.push_back({left + (right - left) * t, capLine - dip});
    }
    art.Polygon(cap, kSnow, MeshArt::kUp);
  }
  auto mesh = art.Build();
  return [material, mesh, outline, index](Scene& s) {
    Object* stone = s.CreateObject("Stone_" + std::to_string(index));
    stone->layer = Layers::kObstacle;
    // The art sits just behind the road, so the road's edge covers the stone's foot.
    Object* art = s.CreateObject("Art", stone);
    art->SetLocalPosition({0, 0, kBehindRoad});
    auto* r = art->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->sharedMaterial = material;
    stone->AddComponent<PolygonCollider>()->SetPath(outline);
    return stone;
  };
}

// The road under the kicker on level 1, relative to the point the builder puts it at (83.52, -8.2531):
// 0.665 higher there and falling by 0.05 per unit.
float RoadUnderRamp(float dx) { return 0.665f - 0.05f * dx; }

}  // namespace

std::vector<Template> MakeStoneTemplates(const Data::ColorizedMaterials& m) {
  const std::vector<StoneShape> shapes = {
      {0.24f, 0.15f, {0.0f, 0.02f, 0.03f, 0.01f, -0.02f, 0.0f, 0.04f, 0.05f, 0.02f, -0.01f, 0.0f, 0.03f,
                      0.01f, -0.02f, -0.03f, 0.0f, 0.02f, 0.03f, 0.01f, -0.01f}},
      {0.20f, 0.14f, {0.03f, 0.01f, -0.02f, 0.0f, 0.03f, 0.05f, 0.02f, 0.0f, -0.03f, -0.01f, 0.02f, 0.04f,
                      0.02f, 0.0f, -0.02f, 0.01f, 0.03f, 0.02f}},
      {0.28f, 0.12f, {-0.02f, 0.0f, 0.02f, 0.04f, 0.03f, 0.0f, -0.02f, 0.01f, 0.04f, 0.03f, 0.0f, -0.03f,
                      -0.01f, 0.02f, 0.03f, 0.01f, -0.02f, 0.0f, 0.02f, 0.03f, 0.01f, -0.01f}},
  };
  std::vector<Template> out;
  for (size_t i = 0; i < shapes.size(); ++i) out.push_back(StoneTemplate(m.mat_Obstacle_Stone, shapes[i], static_cast<int>(i)));
  return out;
}

Template MakeRampTemplate(const Data::ColorizedMaterials& m) {
  // Authored in road units and divided by the (4, 3) scale the builder gives it.
  constexpr float sx = 4.0f, sy = 3.0f, lipHeight = 1.2f, sink = 0.4f;
  auto local = [&](float dx, float dy) { return Vec2{dx / sx, dy / sy}; };
  std::vector<Vec2> surface;
  const int steps = 10;
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / steps;
    const float dx = -2.0f + 4.0f * t;
    // Starts a little under the snow, so the runners meet no step.
    surface.push_back(local(dx, RoadUnderRamp(dx) - 0.05f + lipHeight * t * t));
  }
  std::vector<Vec2> outline = surface;
  outline.push_back(local(2.0f, RoadUnderRamp(2.0f) - sink));
  outline.push_back(local(-2.0f, RoadUnderRamp(-2.0f) - sink));

  MeshArt art;
  std::vector<Rgba> shades(outline.size(), kWood);
  shades[shades.size() - 1] = shades[shades.size() - 2] = kWoodDark;
  art.Polygon(outline, shades);
  // Frame timbers, and the packed snow the sled rides on.
  for (float t : {0.45f, 0.75f, 1.0f}) {
    const float dx = -2.0f + 4.0f * t;
    art.Line(local(dx - 0.05f, RoadUnderRamp(dx) - sink), local(dx - 0.05f, RoadUnderRamp(dx) + lipHeight * t * t - 0.1f),
             0.03f, kWoodDark);
  }
  for (size_t i = 0; i + 1 < surface.size(); ++i) {
    const Vec2 up{0, 0.05f / sy};
    art.Quad(surface[i] - up, surface[i + 1] - up, surface[i + 1] + up, surface[i] + up, kPackedSnow, kPackedSnow,
             kPackedSnow, kPackedSnow);
  }
  auto mesh = art.Build();
  auto material = m.mat_LaunchPad;
  return [mesh, material, outline](Scene& s) {
    Object* ramp = s.CreateObject("Ramp");
    ramp->layer = Layers::kRoad;
    Object* art = s.CreateObject("Art", ramp);
    art->SetLocalPosition({0, 0, kBehindRoad});
    auto* r = art->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->sharedMaterial = material;
    ramp->AddComponent<PolygonCollider>()->SetPath(outline);
    return ramp;
  };
}

}  // namespace sledrun
