// Things on the road: the snow-capped stones, fallen branches and stumps, and the kicker of the backflip
// lesson.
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

// One obstacle: the art just behind the road, so the road's edge covers its foot, and its outline as
// the collider.
Template ObstacleTemplate(std::shared_ptr<Material> material, std::shared_ptr<Mesh> mesh, std::vector<Vec2> outline,
                          std::string name) {
  return [material, mesh, outline, name](Scene& s) {
    Object* o = s.CreateObject(name);
    o->layer = Layers::kObstacle;
    Object* art = s.CreateObject("Art", o);
    art->SetLocalPosition({0, 0, kBehindRoad});
    auto* r = art->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->sharedMaterial = material;
    o->AddComponent<PolygonCollider>()->SetPath(outline);
    return o;
  };
}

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
  return ObstacleTemplate(material, art.Build(), outline, "Stone_" + std::to_string(index));
}

// A snow cap along a run of top points (left to right): their line, and a wavy underside thick at the
// middle and thin at the ends.
void SnowAlong(MeshArt& art, const std::vector<Vec2>& top, float thickness) {
  if (top.size() < 2) return;
  std::vector<Vec2> cap(top.begin(), top.end());
  const float left = top.front().x, right = top.back().x;
  const int n = static_cast<int>(top.size());
  for (int i = n - 1; i >= 0; --i) {
    const float t = (top[static_cast<size_t>(i)].x - left) / (right - left);
    const float bulge = std::sin(t * kTwoPi * 0.5f) * (0.75f + 0.25f * std::sin(t * 17.0f));
    const Vec2 p = top[static_cast<size_t>(i)];
    cap.push_back({p.x, p.y - thickness * (0.25f + 0.75f * bulge)});
  }
  art.Polygon(cap, kSnow, MeshArt::kUp);
}

// Where a branch lies: a log from left to right, thinning towards its tip, with twigs off its top.
struct BranchShape {
  float length, thickness;
  float bend;                     // how far the middle rises, as a fraction of the thickness
  std::vector<Vec3> twigs;        // (position along 0..1, angle in degrees from up, length)
};

Template BranchTemplate(const std::shared_ptr<Material>& material, const BranchShape& b, int index) {
  const int steps = 10;
  std::vector<Vec2> top, bottom;
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / steps;
    const float x = -b.length * 0.5f + b.length * t;
    const float half = b.thickness * (0.5f - 0.22f * t);  // the cut end on the left is the thick one
    const float mid = b.thickness * (0.45f + b.bend * std::sin(t * kTwoPi * 0.5f));
    top.push_back({x, mid + half});
    bottom.push_back({x, std::max(-0.01f, mid - half)});
  }
  std::vector<Vec2> outline = top;
  for (auto it = bottom.rbegin(); it != bottom.rend(); ++it) outline.push_back(*it);

  MeshArt art;
  // Twigs first, so the log covers their roots.
  for (const Vec3& tw : b.twigs) {
    const size_t at = static_cast<size_t>(tw.x * steps + 0.5f);
    const Vec2 root = top[at] - Vec2{0, b.thickness * 0.2f};
    const float a = tw.y * kTwoPi / 360.0f;
    const Vec2 tip = root + Vec2{std::sin(a), std::cos(a)} * tw.z;
    art.Line(root, tip, b.thickness * 0.22f, MeshArt::Shade(kRock, 0.8f));
    art.Line(tip, tip + Vec2{std::sin(a + 0.7f), std::cos(a + 0.7f)} * (tw.z * 0.4f), b.thickness * 0.13f,
             MeshArt::Shade(kRock, 0.75f));
    // A pinch of snow in the fork.
    art.Ellipse(tip + Vec2{0, b.thickness * 0.05f}, {b.thickness * 0.18f, b.thickness * 0.1f}, 8, kSnow, kSnow,
                MeshArt::kUp);
  }
  std::vector<Rgba> shades;
  for (size_t i = 0; i < outline.size(); ++i) shades.push_back(MeshArt::Shade(kRock, i < top.size() ? 1.0f : 0.72f));
  art.Polygon(outline, shades);
  // Bark: a few dark grooves along the log.
  for (float f : {0.35f, 0.65f}) {
    for (int i = 1; i + 2 < steps; i += 3) {
      const Vec2 a = bottom[static_cast<size_t>(i)] + (top[static_cast<size_t>(i)] - bottom[static_cast<size_t>(i)]) * f;
      const Vec2 c = bottom[static_cast<size_t>(i + 2)] +
                     (top[static_cast<size_t>(i + 2)] - bottom[static_cast<size_t>(i + 2)]) * f;
      art.Line(a, c, b.thickness * 0.06f, MeshArt::Shade(kRock, 0.55f));
    }
  }
  // The cut end shows the paler wood with its rings.
  const Vec2 end = (top.front() + bottom.front()) * 0.5f;
  const float r = (top.front().y - bottom.front().y) * 0.5f;
  art.Ellipse(end, {r * 0.45f, r}, 14, kRock, MeshArt::Shade(kRock, 0.85f));
  art.Ellipse(end, {r * 0.22f, r * 0.5f}, 10, MeshArt::Shade(kRock, 0.8f), kRock);
  SnowAlong(art, top, b.thickness * 0.45f);
  return ObstacleTemplate(material, art.Build(), outline, "Branch_" + std::to_string(index));
}

// A stump standing on its roots: bark in grooves, a snow-capped top, cut level or broken off.
struct StumpShape {
  float width, height;
  bool broken;  // snapped off: a jagged top instead of a saw cut
};

Template StumpTemplate(const std::shared_ptr<Material>& material, const StumpShape& st, int index) {
  const float w = st.width * 0.5f, h = st.height;
  std::vector<Vec2> top;
  if (st.broken) {
    top = {{-w, h * 0.78f}, {-w * 0.5f, h * 0.95f}, {-w * 0.15f, h * 0.82f}, {w * 0.2f, h * 1.08f},
           {w * 0.55f, h * 0.86f}, {w, h * 0.9f}};
  } else {
    top = {{-w, h * 0.92f}, {-w * 0.4f, h * 0.97f}, {w * 0.3f, h * 0.99f}, {w, h * 0.94f}};
  }
  // Up the right side from the roots, across the top right to left, down the left.
  std::vector<Vec2> outline = {{-w * 1.7f, -0.01f}, {w * 1.75f, -0.01f}, {w * 1.25f, h * 0.08f}, {w * 1.05f, h * 0.2f}};
  for (auto it = top.rbegin(); it != top.rend(); ++it) outline.push_back(*it);
  outline.push_back({-w * 1.05f, h * 0.22f});
  outline.push_back({-w * 1.3f, h * 0.07f});

  MeshArt art;
  std::vector<Rgba> shades;
  for (const Vec2& p : outline) shades.push_back(MeshArt::Shade(kRock, 0.8f + 0.2f * (p.y / h) - 0.15f * (p.x / w)));
  art.Polygon(outline, shades);
  // Grooves of the bark, following the flare of the roots.
  for (float f : {-0.6f, -0.15f, 0.3f, 0.7f}) {
    art.Line({f * w * 1.3f, h * 0.02f}, {f * w, h * 0.8f}, st.width * 0.05f, MeshArt::Shade(kRock, 0.5f));
  }
  // A root reaching out of the snow.
  art.Line({w * 1.0f, h * 0.12f}, {w * 1.9f, -0.005f}, h * 0.12f, MeshArt::Shade(kRock, 0.65f));
  std::vector<Vec2> capTop = top;
  capTop.front().x -= w * 0.12f;
  capTop.back().x += w * 0.12f;
  SnowAlong(art, capTop, h * (st.broken ? 0.2f : 0.26f));
  // Snow banked against the foot.
  art.Ellipse({-w * 0.9f, 0}, {w * 0.9f, h * 0.1f}, 14, kSnow, kSnow, MeshArt::kUp);
  return ObstacleTemplate(material, art.Build(), outline, "Stump_" + std::to_string(index));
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

std::vector<Template> MakeBranchTemplates(const Data::ColorizedMaterials& m) {
  const std::vector<BranchShape> shapes = {
      {0.30f, 0.045f, 0.15f, {{0.35f, -35.0f, 0.05f}, {0.7f, 30.0f, 0.04f}}},
      {0.24f, 0.055f, 0.5f, {{0.5f, 25.0f, 0.06f}}},
  };
  std::vector<Template> out;
  for (size_t i = 0; i < shapes.size(); ++i) out.push_back(BranchTemplate(m.mat_Obstacle_Branch, shapes[i], static_cast<int>(i)));
  return out;
}

std::vector<Template> MakeStumpTemplates(const Data::ColorizedMaterials& m) {
  const std::vector<StumpShape> shapes = {{0.09f, 0.13f, false}, {0.08f, 0.17f, true}};
  std::vector<Template> out;
  for (size_t i = 0; i < shapes.size(); ++i) out.push_back(StumpTemplate(m.mat_Obstacle_Stump, shapes[i], static_cast<int>(i)));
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
