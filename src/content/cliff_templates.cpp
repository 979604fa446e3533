// Rock: the two cliffs that frame every gap, the dark of the gap between them, and the wall that
// stops the rider after the finish.
#include <algorithm>
#include <vector>

#include "content/level_templates.h"
#include "content/mesh_art.h"
#include "platform/engine/material.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/polygon_collider.h"

namespace sledrun {
namespace {

constexpr Rgba kRock{1.0f, 1.0f, 1.0f, 1};  // the material's rock colour carries the hue
constexpr Rgba kSnow{1.0f, 1.0f, 1.0f, 1};  // the palette's snow colour carries the hue

// The face of the cliff on the right of a gap (the road runs off to the right), from the lip down.
// The other cliff is its mirror image.
const std::vector<Vec2> kFace = {{-0.15f, -0.10f}, {-0.45f, -0.55f}, {-0.32f, -1.15f}, {-0.78f, -1.90f},
                                 {-0.58f, -2.80f}, {-1.05f, -4.00f}, {-0.74f, -5.40f}, {-1.22f, -7.20f},
                                 {-0.90f, -9.50f}, {-1.32f, -12.5f}, {-1.00f, -16.0f}, {-1.38f, -21.0f},
                                 {-1.10f, -28.0f}, {-1.40f, -38.0f}, {-1.20f, -50.0f}};
// Where the rock, drawn over the road's body, fades out into it.
constexpr float kFadeX = 3.2f;

std::vector<Vec2> Mirrored(std::vector<Vec2> pts, bool mirror) {
  if (mirror)
    for (Vec2& p : pts) p.x = -p.x;
  return pts;
}

// Lighter ledges and darker hollows, and the whole face darkening with depth.
Rgba FaceShade(size_t i, float y) {
  const float depth = std::clamp(-y / 24.0f, 0.0f, 1.0f);
  const float k = (i % 2 == 0 ? 1.0f : 0.8f) * (1.0f - 0.45f * depth);
  return MeshArt::Shade(kRock, k);
}

std::shared_ptr<Mesh> CliffMesh(bool mirror) {
  std::vector<Vec2> rock = kFace;
  std::vector<Rgba> shades;
  for (size_t i = 0; i < rock.size(); ++i) shades.push_back(FaceShade(i, rock[i].y));
  rock.insert(rock.end(), {{kFadeX, -50.0f}, {kFadeX, -0.7f}, {1.6f, -0.45f}, {0.6f, -0.3f}});
  shades.insert(shades.end(), {MeshArt::WithAlpha(MeshArt::Shade(kRock, 0.5f), 0), MeshArt::WithAlpha(kRock, 0),
                               MeshArt::WithAlpha(kRock, 0.5f), kRock});

  MeshArt art;
  art.Polygon(Mirrored(rock, mirror), shades);
  // Cracks across the face, fading where the rock does.
  const Rgba crack = MeshArt::WithAlpha(MeshArt::Shade(kRock, 0.55f), 0.8f);
  for (auto [a, b] : {std::pair{Vec2{-0.55f, -2.3f}, Vec2{0.9f, -2.7f}}, std::pair{Vec2{-0.9f, -6.2f}, Vec2{1.2f, -5.7f}},
                      std::pair{Vec2{-1.1f, -11.0f}, Vec2{0.7f, -11.8f}}, std::pair{Vec2{-0.7f, -3.9f}, Vec2{-0.2f, -5.0f}}}) {
    if (mirror) a.x = -a.x, b.x = -b.x;
    art.Line(a, b, 0.08f, crack);
  }

  const std::vector<Vec2> cap = {{-0.42f, -0.42f}, {-0.30f, -0.05f}, {-0.05f, 0.06f}, {0.50f, 0.04f},
                                 {1.20f, -0.08f},  {2.00f, -0.22f},  {2.60f, -0.30f}, {2.00f, -0.48f},
                                 {1.20f, -0.50f},  {0.70f, -0.62f},  {0.25f, -0.50f}, {-0.10f, -0.72f}};
  std::vector<Rgba> capShades;
  for (const Vec2& p : cap) capShades.push_back(MeshArt::WithAlpha(kSnow, std::clamp((2.6f - p.x) / 1.4f, 0.0f, 1.0f)));
  art.Polygon(Mirrored(cap, mirror), capShades, MeshArt::kUp);
  // Icicles under the lip.
  for (auto [x, len] : {std::pair{-0.36f, 0.55f}, std::pair{-0.22f, 0.35f}, std::pair{-0.05f, 0.6f}}) {
    const float sx = mirror ? -x : x;
    const Vec2 tri[3] = {{sx - 0.06f, -0.45f}, {sx + 0.06f, -0.45f}, {sx, -0.45f - len}};
    art.Polygon(tri, MeshArt::WithAlpha(kSnow, 0.9f), MeshArt::kUp);
  }
  return art.Build();
}

std::vector<Vec2> CliffCollider(bool mirror) {
  // The top stays below the road's edge, so the rider never catches on it; only the face is hard.
  std::vector<Vec2> path = {{-0.2f, -0.25f}, {0.4f, -0.4f}, {0.4f, -50.0f}};
  for (auto it = kFace.rbegin(); it != kFace.rend(); ++it)
    if (it->y < -0.3f) path.push_back(*it);
  return Mirrored(path, mirror);
}

}  // namespace

Template MakeCliffTemplate(const Data::ColorizedMaterials& m, bool leftOfGap) {
  auto material = m.mat_Cliff;
  auto mesh = CliffMesh(leftOfGap);
  auto path = CliffCollider(leftOfGap);
  const char* name = leftOfGap ? "CliffLeft" : "CliffRight";
  return [material, mesh, path, name](Scene& s) {
    Object* cliff = s.CreateObject(name);
    cliff->tag = "Cliff";
    cliff->layer = Layers::kRoad;
    auto* r = cliff->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->sharedMaterial = material;
    cliff->AddComponent<PolygonCollider>()->SetPath(path);
    return cliff;
  };
}

Template MakeCliffShadowTemplate() {
  // The dark of the gap, behind the road, so it shows only between the two cliffs.
  const Rgba dark{0.04f, 0.06f, 0.13f, 1};
  MeshArt art;
  const float x0 = -0.4f, x1 = 12.2f;
  const float ys[] = {0.8f, -1.5f, -6.0f, -55.0f};
  const float alpha[] = {0.0f, 0.45f, 0.8f, 0.95f};
  for (int i = 0; i < 3; ++i) {
    art.Quad({x0, ys[i + 1]}, {x1, ys[i + 1]}, {x1, ys[i]}, {x0, ys[i]}, MeshArt::WithAlpha(dark, alpha[i + 1]),
             MeshArt::WithAlpha(dark, alpha[i + 1]), MeshArt::WithAlpha(dark, alpha[i]), MeshArt::WithAlpha(dark, alpha[i]));
  }
  auto mesh = art.Build();
  auto material = std::make_shared<Material>(MaterialKind::Solid, "CliffShadow");
  return [mesh, material](Scene& s) {
    Object* o = s.CreateObject("CliffShadow");
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->sharedMaterial = material;
    return o;
  };
}

Template MakeWallCliffTemplate(const Data::ColorizedMaterials& m) {
  // A slab of rock standing on its base centre; the level builder sinks and tilts it.
  const std::vector<Vec2> outline = {{-2.4f, -3.0f}, {2.6f, -3.0f}, {2.9f, 2.0f},   {2.4f, 5.0f},   {2.7f, 8.0f},
                                     {2.0f, 11.0f},  {1.2f, 12.6f}, {0.2f, 13.2f},  {-0.8f, 12.4f}, {-1.6f, 12.8f},
                                     {-2.2f, 10.5f}, {-1.9f, 7.0f}, {-2.5f, 4.0f},  {-2.2f, 1.0f}};
  std::vector<Rgba> shades;
  // Lit from the upper left.
  for (const Vec2& p : outline) shades.push_back(MeshArt::Shade(kRock, 0.92f - 0.1f * p.x / 2.9f + 0.02f * p.y / 13.0f));
  MeshArt art;
  art.Polygon(outline, shades);
  const Rgba crack = MeshArt::WithAlpha(MeshArt::Shade(kRock, 0.6f), 0.85f);
  art.Line({-2.0f, 4.2f}, {1.1f, 5.0f}, 0.12f, crack).Line({1.1f, 5.0f}, {2.3f, 4.6f}, 0.1f, crack);
  art.Line({-1.7f, 8.6f}, {0.4f, 8.1f}, 0.1f, crack).Line({0.0f, 1.5f}, {0.6f, -1.0f}, 0.1f, crack);
  art.Line({0.8f, 11.4f}, {1.6f, 10.2f}, 0.08f, crack);
  const std::vector<Vec2> cap = {{-1.75f, 12.55f}, {-0.8f, 12.6f}, {0.2f, 13.4f}, {1.3f, 12.8f}, {2.15f, 11.1f},
                                 {1.85f, 10.75f},  {1.1f, 11.9f},  {0.3f, 12.6f}, {-0.7f, 11.95f}, {-1.5f, 12.05f},
                                 {-1.95f, 11.5f}};
  art.Polygon(cap, kSnow, MeshArt::kUp);
  const std::vector<Vec2> ledge = {{-1.9f, 7.0f}, {-0.6f, 7.25f}, {-0.4f, 6.95f}, {-1.85f, 6.7f}};
  art.Polygon(ledge, kSnow, MeshArt::kUp);
  auto mesh = art.Build();
  auto material = m.mat_Cliff;
  return [mesh, material, outline](Scene& s) {
    Object* wall = s.CreateObject("WallCliff");
    wall->layer = Layers::kRoad;
    auto* r = wall->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->sharedMaterial = material;
    wall->AddComponent<PolygonCollider>()->SetPath(outline);
    return wall;
  };
}

}  // namespace sledrun
