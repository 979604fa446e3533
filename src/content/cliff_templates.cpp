// Rock: the two cliffs that frame every gap, the dark of the gap between them, and the wall that
// stops the rider after the finish.
#include <algorithm>
#include <iterator>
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
const std::vector<Vec2> kFace = {{-0.2f, -0.30f}, {-0.45f, -0.55f}, {-0.32f, -1.15f}, {-0.78f, -1.90f},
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
  rock.insert(rock.end(), {{kFadeX, -50.0f}, {kFadeX, -1.1f}, {1.6f, -0.8f}, {0.6f, -0.55f}});
  shades.insert(shades.end(), {MeshArt::WithAlpha(MeshArt::Shade(kRock, 0.5f), 0), MeshArt::WithAlpha(kRock, 0),
                               MeshArt::WithAlpha(kRock, 0.5f), kRock});

  MeshArt art;
  art.Polygon(Mirrored(rock, mirror), shades);
  // Cracks across the face, fading where the rock does.
  const Rgba crack = MeshArt::WithAlpha(MeshArt::Shade(kRock, 0.6f), 0.45f);
  for (auto [a, b] : {std::pair{Vec2{-0.55f, -2.3f}, Vec2{0.5f, -2.6f}}, std::pair{Vec2{-0.9f, -6.2f}, Vec2{0.6f, -5.8f}},
                      std::pair{Vec2{-1.1f, -11.0f}, Vec2{0.3f, -11.6f}}, std::pair{Vec2{-0.7f, -3.9f}, Vec2{-0.35f, -4.8f}}}) {
    if (mirror) a.x = -a.x, b.x = -b.x;
    art.Line(a, b, 0.05f, crack);
  }

  // A cornice of snow over the lip, thinning out along the road's own snow.
  const std::vector<Vec2> cap = {{-0.50f, -0.60f}, {-0.38f, -0.12f}, {-0.12f, 0.05f}, {0.40f, 0.06f},
                                 {1.20f, -0.04f},  {2.00f, -0.16f},  {2.80f, -0.30f}, {2.10f, -0.62f},
                                 {1.30f, -0.72f},  {0.70f, -0.88f},  {0.20f, -0.74f}, {-0.15f, -0.95f}};
  std::vector<Rgba> capShades;
  for (const Vec2& p : cap) capShades.push_back(MeshArt::WithAlpha(kSnow, std::clamp((2.8f - p.x) / 1.8f, 0.0f, 1.0f)));
  art.Polygon(Mirrored(cap, mirror), capShades, MeshArt::kUp);
  // Icicles under the lip.
  for (auto [x, len] : {std::pair{-0.42f, 0.5f}, std::pair{-0.28f, 0.32f}, std::pair{-0.12f, 0.55f}}) {
    const float sx = mirror ? -x : x;
    const Vec2 tri[3] = {{sx - 0.06f, -0.6f}, {sx + 0.06f, -0.6f}, {sx, -0.6f - len}};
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
    cliff->tag = Tags::kCliff;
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
  // It ends under the next cliff's face, which hides its right edge.
  const float x0 = -0.4f, x1 = 11.0f;
  const float ys[] = {0.8f, -2.5f, -8.0f, -55.0f};
  const float alpha[] = {0.0f, 0.35f, 0.75f, 0.95f};
  for (int r = 0; r < 3; ++r) {
    const Rgba lower = MeshArt::WithAlpha(dark, alpha[r + 1]), upper = MeshArt::WithAlpha(dark, alpha[r]);
    art.Quad({x0, ys[r + 1]}, {x1, ys[r + 1]}, {x1, ys[r]}, {x0, ys[r]}, lower, lower, upper, upper);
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
  // A crag standing on its base centre; the level builder sinks and tilts it. The rider meets its left face.
  const std::vector<Vec2> outline = {{-3.5f, -3.0f}, {5.5f, -3.0f}, {5.8f, 1.5f},  {5.0f, 4.5f},   {5.6f, 7.0f},
                                     {4.6f, 9.6f},   {3.2f, 11.2f}, {1.6f, 11.8f}, {0.3f, 11.2f},  {-0.8f, 12.0f},
                                     {-2.0f, 10.6f}, {-2.4f, 8.2f}, {-3.1f, 7.4f}, {-2.7f, 4.6f},  {-3.4f, 2.6f},
                                     {-3.0f, 0.4f}};
  std::vector<Rgba> shades;
  // Lit from the upper left.
  for (const Vec2& p : outline) shades.push_back(MeshArt::Shade(kRock, 0.95f - 0.2f * (p.x + 3.5f) / 9.3f + 0.05f * p.y / 12.0f));
  MeshArt art;
  art.Polygon(outline, shades);
  // The side turned from the light, and a shelf across the face.
  const Rgba shade = MeshArt::WithAlpha(MeshArt::Shade(kRock, 0.72f), 0.6f);
  const std::vector<Vec2> side = {{3.0f, -3.0f}, {5.5f, -3.0f}, {5.8f, 1.5f}, {5.0f, 4.5f}, {5.6f, 7.0f},
                                  {4.6f, 9.6f},  {3.7f, 10.5f}, {3.5f, 8.0f}, {4.0f, 5.0f}, {3.3f, 1.5f}};
  art.Polygon(side, shade);
  const Vec2 shelf[4] = {{-2.7f, 4.6f}, {2.2f, 5.6f}, {2.0f, 5.2f}, {-2.6f, 4.2f}};
  art.Polygon(shelf, MeshArt::WithAlpha(MeshArt::Shade(kRock, 0.75f), 0.5f));
  const Rgba crack = MeshArt::WithAlpha(MeshArt::Shade(kRock, 0.6f), 0.5f);
  art.Line({-1.0f, 9.8f}, {0.1f, 8.2f}, 0.05f, crack).Line({0.9f, 2.5f}, {1.6f, 0.4f}, 0.05f, crack);
  // Snow along the crest, from the left shoulder to the right one.
  std::vector<Vec2> cap = {{-2.1f, 10.5f}, {-0.8f, 12.12f}, {0.3f, 11.32f}, {1.6f, 11.92f}, {3.25f, 11.3f}, {4.7f, 9.6f}};
  const float depth[] = {0.35f, 0.6f, 0.45f, 0.7f, 0.5f, 0.3f};
  for (int i = static_cast<int>(std::size(depth)) - 1; i >= 0; --i)
    cap.push_back(cap[static_cast<size_t>(i)] - Vec2{0.0f, depth[i]});
  art.Polygon(cap, kSnow, MeshArt::kUp);
  const Vec2 ledge[4] = {{-3.2f, 7.42f}, {-2.45f, 8.3f}, {-2.5f, 7.95f}, {-3.05f, 7.2f}};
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
