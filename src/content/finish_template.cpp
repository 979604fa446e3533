// The finish line: a chequered flag on a pole, a small fence beside it, and the trigger area the
// rider crosses. Its base stands just below the road's edge, behind the road.
#include <cmath>

#include "content/level_templates.h"
#include "content/mesh_art.h"
#include "level/finish_trigger.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/box_collider.h"
#include "platform/engine/mesh_renderer.h"

namespace sledrun {
namespace {

constexpr Rgba kPole{0.30f, 0.31f, 0.35f, 1};
constexpr Rgba kBlack{0.08f, 0.08f, 0.10f, 1};
constexpr Rgba kWhite{0.97f, 0.97f, 0.97f, 1};
constexpr Rgba kWood{0.58f, 0.39f, 0.23f, 1};
constexpr Rgba kWoodDark{0.40f, 0.26f, 0.15f, 1};
constexpr Rgba kSnow{0.96f, 0.97f, 1.0f, 1};

// The flag's own origin is the pole's foot, so the scale after the finish grows it from the ground.
std::shared_ptr<Mesh> FlagMesh() {
  MeshArt art;
  art.Line({0, -0.3f}, {0, 4.4f}, 0.12f, kPole);
  art.Ellipse({0, 4.45f}, {0.11f, 0.11f}, 12, kWhite, kPole);
  // The cloth waves a little: each column is lifted along a sine.
  const int cols = 6, rows = 3;
  const float x0 = 0.06f, width = 1.8f, top = 4.3f, height = 1.05f;
  auto lift = [](float u) { return 0.1f * std::sin(u * 5.0f) * u; };
  for (int c = 0; c < cols; ++c) {
    const float u0 = static_cast<float>(c) / cols, u1 = static_cast<float>(c + 1) / cols;
    for (int r = 0; r < rows; ++r) {
      const float v0 = static_cast<float>(r) / rows, v1 = static_cast<float>(r + 1) / rows;
      const Rgba col = (c + r) % 2 == 0 ? kBlack : kWhite;
      const Vec2 a{x0 + width * u0, top - height * v1 + lift(u0)}, b{x0 + width * u1, top - height * v1 + lift(u1)};
      const Vec2 cc{x0 + width * u1, top - height * v0 + lift(u1)}, d{x0 + width * u0, top - height * v0 + lift(u0)};
      art.Quad(a, b, cc, d, col, col, col, col);
    }
  }
  return art.Build();
}

std::shared_ptr<Mesh> FenceMesh() {
  MeshArt art;
  const float left = -4.2f, right = -0.5f;
  art.Line({left, 0.45f}, {right, 0.45f}, 0.12f, kWood).Line({left, 0.85f}, {right, 0.85f}, 0.12f, kWood);
  for (int i = 0; i < 5; ++i) {
    const float x = left + (right - left) * static_cast<float>(i) / 4.0f;
    art.Line({x, -0.3f}, {x, 1.05f}, 0.14f, kWoodDark);
    // Snow caps on the posts.
    art.Ellipse({x, 1.08f}, {0.11f, 0.06f}, 10, kSnow, kSnow);
  }
  art.Line({left, 0.93f}, {right, 0.93f}, 0.05f, kSnow);
  return art.Build();
}

}  // namespace

Template MakeFinishTriggerTemplate(const Data::ColorizedMaterials& m, std::shared_ptr<AudioClip> finishClip) {
  auto material = m.mat_FinishFence;
  auto flagMesh = FlagMesh();
  auto fenceMesh = FenceMesh();
  // The flag jumps up, overshoots and settles a little larger than it stood.
  const ResponseCurve flagScale = ResponseCurve::Smooth({{0.0f, 1.0f}, {0.2f, 1.5f}, {0.5f, 1.15f}, {0.8f, 1.3f}});
  return [material, flagMesh, fenceMesh, flagScale, finishClip](Scene& s) {
    Object* root = s.CreateObject("FinishLine");
    Object* gate = s.CreateObject("Gate", root);
    Object* line = s.CreateObject("Line", gate);
    auto* trigger = line->AddComponent<FinishTrigger>();
    auto* area = line->AddComponent<BoxCollider>();
    area->isTrigger = true;
    // Tall enough for a rider who crosses the line in the air.
    area->size = {1.0f, 30.0f};
    area->offset = {0.0f, 12.0f};
    trigger->flagScaleCurve = flagScale;
    line->AddComponent<AudioSource>()->SetClip(finishClip);

    Object* flag = s.CreateObject("Flag", gate);
    auto* fr = flag->AddComponent<MeshRenderer>();
    fr->mesh = flagMesh;
    fr->sharedMaterial = material;
    Object* fence = s.CreateObject("Fence", gate);
    auto* fe = fence->AddComponent<MeshRenderer>();
    fe->mesh = fenceMesh;
    fe->sharedMaterial = material;

    trigger->main = root;
    trigger->flag = flag;
    return root;
  };
}

}  // namespace sledrun
