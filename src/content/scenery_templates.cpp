// The forest and the far country: pines with their snow drifts, the big trunks behind the road, the hills
// and mountains of the background rows, and the sky's sun, moon and glare. Every colour here is a base
// that the palette's sky and ambient light work over, so one drawing serves all four times of day.
#include <cmath>
#include <vector>

#include "content/level_templates.h"
#include "content/mesh_art.h"
#include "level/parallaxer.h"
#include "level/pine_tree.h"
#include "platform/engine/material.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/texture.h"
#include "theme/sun_flare.h"

namespace sledrun {
namespace {

constexpr float kPi = 3.14159265f;
// The far country is drawn at these heights: the rows stand from the bottom of a view at rest, so a
// mountain's peaks reach about the middle of it and the hills stay below them.
constexpr float kMountainHeight = 0.6f;
constexpr float kHillHeight = 0.6f;
// How far below its own line each kind of row element reaches, in its units: far enough that, at the
// lowest and smallest a row places it, its foot stays under the road's edge in every view (about 4.5 below
// the middle of the view), and no farther: every pixel the road hides still costs the software renderer.
constexpr float kMountainFoot = -2.5f;
constexpr float kHillFoot = -3.4f;
// The glare's quad in the sky's units before the flare scales it (30 at rest): about a third of the view
// high, its light falling off to nothing at the rim.
constexpr float kGlareSize = 0.12f;
// The pines behind the road are stood a unit above the ground at their scale of about 7.5: their trunk
// and drift reach down to it.
constexpr float kBackPineFoot = -0.13f;

constexpr Rgba kNeedleLight{0.24f, 0.46f, 0.36f, 1};
constexpr Rgba kNeedleDark{0.11f, 0.27f, 0.24f, 1};
constexpr Rgba kNeedleBackLight{0.30f, 0.47f, 0.45f, 1};
constexpr Rgba kNeedleBackDark{0.17f, 0.31f, 0.33f, 1};
constexpr Rgba kBark{0.46f, 0.33f, 0.25f, 1};
constexpr Rgba kBarkDark{0.27f, 0.19f, 0.15f, 1};
constexpr Rgba kSnowLit{0.99f, 1.0f, 1.0f, 1};
constexpr Rgba kSnowShade{0.80f, 0.87f, 0.96f, 1};
constexpr Rgba kHillLit{0.86f, 0.90f, 0.97f, 1};
constexpr Rgba kHillShade{0.62f, 0.70f, 0.86f, 1};
constexpr Rgba kRockLit{0.50f, 0.56f, 0.72f, 1};
constexpr Rgba kRockShade{0.30f, 0.35f, 0.52f, 1};

// One pine: tiers of boughs from the trunk up, each lit from the left with a ragged snow cap.
struct PineShape {
  float height;  // of the crown's tip above the root
  float width;   // of the lowest tier
  int tiers;
  float lean;    // how far the tip stands off the trunk's line
};

void AddPine(MeshArt& art, const PineShape& p, Rgba light, Rgba dark, float root) {
  const float trunkHeight = p.height * 0.12f;
  art.Quad({-p.width * 0.07f, root}, {p.width * 0.07f, root}, {p.width * 0.05f, trunkHeight * 1.5f},
           {-p.width * 0.05f, trunkHeight * 1.5f}, kBark, kBarkDark, kBarkDark, kBark);
  const float crown = p.height - trunkHeight;
  for (int i = 0; i < p.tiers; ++i) {
    const float f = static_cast<float>(i) / static_cast<float>(p.tiers);
    const float base = trunkHeight + crown * f * 0.78f;
    const float apexY = i + 1 == p.tiers ? p.height : base + crown * (0.42f - 0.12f * f);
    const float half = p.width * 0.5f * (1.0f - 0.72f * f);
    const float cx = p.lean * f * f;
    const Vec2 apex{cx + p.lean * 0.15f, apexY};
    // The lower edge droops at the tips and dips between the boughs.
    const float droop = half * 0.16f;
    const Vec2 l{cx - half, base - droop}, r{cx + half, base - droop};
    const Vec2 ml{cx - half * 0.5f, base + droop * 0.4f}, mm{cx, base - droop * 0.3f}, mr{cx + half * 0.5f, base + droop * 0.4f};
    const Vec2 left[5] = {apex, l, {cx - half * 0.72f, base - droop * 0.2f}, ml, mm};
    const Vec2 right[5] = {apex, mm, mr, {cx + half * 0.72f, base - droop * 0.2f}, r};
    art.Polygon(left, light);
    art.Polygon(right, dark);
    // Snow lies on the upper part of each tier, thicker on the lit side.
    const float s = 0.62f + 0.08f * f;
    auto on = [&](Vec2 a, Vec2 b, float t) { return a + (b - a) * t; };
    const Vec2 snow[7] = {apex,
                          on(apex, l, s),
                          on(apex, l, s * 0.72f) + Vec2{half * 0.12f, -droop * 0.2f},
                          on(apex, mm, s * 0.62f),
                          on(apex, r, s * 0.5f) + Vec2{-half * 0.1f, -droop * 0.1f},
                          on(apex, r, s * 0.7f),
                          apex + Vec2{half * 0.02f, 0}};
    const Rgba snowColors[7] = {kSnowLit, kSnowLit, kSnowLit, kSnowShade, kSnowShade, kSnowShade, kSnowLit};
    art.Polygon(snow, snowColors, MeshArt::kUp);
  }
}

std::shared_ptr<Mesh> PineMesh(const PineShape& shape, bool back) {
  MeshArt art;
  AddPine(art, shape, back ? kNeedleBackLight : kNeedleLight, back ? kNeedleBackDark : kNeedleDark,
          back ? kBackPineFoot - 0.04f : -0.02f);
  return art.Build();
}

// A low mound of snow around a tree's foot, in the tree's own units.
std::shared_ptr<Mesh> DriftMesh(float width, float height, float skew) {
  MeshArt art;
  std::vector<Vec2> outline;
  std::vector<Rgba> colors;
  const int steps = 14;
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / steps;
    const float x = (t - 0.5f) * width;
    const float bump = std::sin(t * kPi) * (1.0f + skew * (t - 0.5f)) + 0.12f * std::sin(t * kPi * 3);
    outline.push_back({x, height * std::max(0.0f, bump)});
    colors.push_back(MeshArt::Mix(kSnowLit, kSnowShade, t));
  }
  outline.push_back({width * 0.5f, -height * 0.6f});
  colors.push_back(kSnowShade);
  outline.push_back({-width * 0.5f, -height * 0.6f});
  colors.push_back(kSnowShade);
  art.Polygon(outline, colors, MeshArt::kUp);
  return art.Build();
}

// A trunk one unit tall from its root, its crown far above the view; bark lines and a snowy stub or two.
std::shared_ptr<Mesh> TrunkMesh(float width, float stubAt, bool stubLeft, float seam) {
  MeshArt art;
  const float top = width * 0.7f;
  const Vec2 body[4] = {{-width * 0.5f, 0}, {width * 0.5f, 0}, {top * 0.5f, 1}, {-top * 0.5f, 1}};
  const Rgba shades[4] = {kBark, kBarkDark, kBarkDark, kBark};
  art.Polygon(body, shades);
  // The shaded half, then the bark's long seams.
  art.Quad({0.1f * width, 0}, {width * 0.5f, 0}, {top * 0.5f, 1}, {0.1f * top, 1}, MeshArt::Shade(kBarkDark, 0.85f),
           MeshArt::Shade(kBarkDark, 0.7f), MeshArt::Shade(kBarkDark, 0.7f), MeshArt::Shade(kBarkDark, 0.85f));
  for (float x : {-0.3f, seam, 0.28f}) art.Line({x * width, 0.05f}, {x * top, 0.95f}, width * 0.05f, MeshArt::Shade(kBarkDark, 0.75f));
  const float side = stubLeft ? -1.0f : 1.0f;
  const float w = width * (1 - 0.3f * stubAt) * 0.5f;
  const Vec2 stub[4] = {{side * w * 0.8f, stubAt}, {side * (w + width * 0.55f), stubAt + 0.035f},
                        {side * (w + width * 0.55f), stubAt + 0.045f}, {side * w * 0.8f, stubAt + 0.03f}};
  art.Polygon(stub, kBarkDark);
  const Vec2 stubSnow[4] = {{side * w * 0.8f, stubAt + 0.03f}, {side * (w + width * 0.56f), stubAt + 0.045f},
                            {side * (w + width * 0.5f), stubAt + 0.05f}, {side * w * 0.8f, stubAt + 0.037f}};
  art.Polygon(stubSnow, kSnowLit, MeshArt::kUp);
  return art.Build();
}

// A hill row element: a soft ridge over a base that reaches well below the view, lit from the left.
std::shared_ptr<Mesh> HillMesh(const std::vector<Vec2>& ridge) {
  MeshArt art;
  for (size_t i = 0; i + 1 < ridge.size(); ++i) {
    const Vec2 a = ridge[i], b = ridge[i + 1];
    const bool lit = b.y >= a.y;
    const Rgba top = lit ? kHillLit : kHillShade;
    art.Quad({a.x, kHillFoot}, {b.x, kHillFoot}, b, a, MeshArt::Shade(kHillShade, 0.92f), MeshArt::Shade(kHillShade, 0.92f), top, top);
  }
  return art.Build();
}

// Rounded hills: the bumps are heights at even steps across, eased into each other in between.
std::vector<Vec2> Ridge(float width, float height, std::initializer_list<float> bumps) {
  height *= kHillHeight;
  const std::vector<float> b(bumps);
  const int n = static_cast<int>(b.size());
  const int sub = 4;
  std::vector<Vec2> ridge;
  for (int i = 0; i + 1 < n; ++i)
    for (int k = 0; k < sub || (i + 2 == n && k == sub); ++k) {
      const float t = static_cast<float>(k) / sub;
      const float e = (1 - std::cos(t * kPi)) * 0.5f;
      const float x = (static_cast<float>(i) + t) / static_cast<float>(n - 1);
      ridge.push_back({(x - 0.5f) * width, height * (b[static_cast<size_t>(i)] + (b[static_cast<size_t>(i + 1)] - b[static_cast<size_t>(i)]) * e)});
    }
  return ridge;
}

// A mountain: rock faces lit on the left of each peak, shaded on the right, snow over the upper part.
std::shared_ptr<Mesh> MountainMesh(const std::vector<Vec2>& peaks, float width) {
  MeshArt art;
  std::vector<Vec2> ridge{{-width * 0.5f, 0}};
  for (Vec2 p : peaks) ridge.push_back({p.x, p.y * kMountainHeight});
  ridge.push_back({width * 0.5f, 0});
  const Vec2 foot{0, kMountainFoot};
  for (size_t i = 0; i + 1 < ridge.size(); ++i) {
    const Vec2 a = ridge[i], b = ridge[i + 1];
    const bool lit = b.y >= a.y;
    const Rgba face = lit ? kRockLit : kRockShade;
    art.Quad({a.x, kMountainFoot}, {b.x, kMountainFoot}, b, a, MeshArt::Shade(kRockShade, 0.9f), MeshArt::Shade(kRockShade, 0.9f), face, face);
    // Snow from each ridge point part-way down, in broken tongues.
    const float snowLine = 0.4f;
    const Vec2 as = a + Vec2{0, -(a.y) * (1 - snowLine) - 0.15f * std::fabs(a.x - foot.x) / width};
    const Vec2 bs = b + Vec2{0, -(b.y) * (1 - snowLine) * 0.8f};
    const Vec2 mid = (a + b) * 0.5f + Vec2{0, -(a.y + b.y) * 0.5f * (1 - snowLine) * (lit ? 1.25f : 0.6f)};
    if (a.y > 0.5f || b.y > 0.5f) {
      const Vec2 cap[5] = {a, b, bs, mid, as};
      const Rgba capColors[5] = {kSnowLit, lit ? kSnowLit : kSnowShade, kSnowShade, lit ? kSnowLit : kSnowShade, kSnowShade};
      art.Polygon(cap, capColors, MeshArt::kUp);
    }
  }
  return art.Build();
}

Template PineTemplate(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, std::vector<Template> drifts,
                      std::shared_ptr<Material> snow, float foot) {
  return [mesh, material, drifts, snow, foot](Scene& s) {
    Object* root = s.CreateObject("PineTree");
    auto* r = root->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->sharedMaterial = material;
    Object* placer = s.CreateObject("SnowDriftPlacer", root);
    placer->SetLocalPosition({0, foot, -0.02f});
    auto* tree = root->AddComponent<PineTree>();
    tree->snowDrifts = drifts;
    tree->snowDriftPlacer = placer;
    tree->snowMaterial = snow;
    return root;
  };
}

Template MeshTemplate(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
  return [name, mesh, material](Scene& s) {
    Object* o = s.CreateObject(name);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->sharedMaterial = material;
    return o;
  };
}

Template RowTemplate(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
  Template body = MeshTemplate(name, std::move(mesh), std::move(material));
  return [body](Scene& s) {
    Object* o = body(s);
    // The rows live inside the camera-following background: they only fall behind, slowly.
    o->AddComponent<Parallaxer>()->type = Parallaxer::Type::FarBackground;
    return o;
  };
}

std::vector<Template> Drifts() {
  return {MeshTemplate("SnowDrift", DriftMesh(0.16f, 0.028f, 0.4f), nullptr),
          MeshTemplate("SnowDrift", DriftMesh(0.2f, 0.022f, -0.5f), nullptr),
          MeshTemplate("SnowDrift", DriftMesh(0.13f, 0.032f, 0.1f), nullptr)};
}

// The glare: a soft round glow that a bright core sits in, brightest in the middle.
std::shared_ptr<Texture> GlareTexture() {
  const int n = 128;
  std::vector<Rgba> pixels(static_cast<size_t>(n * n));
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
      const float r = std::sqrt(dx * dx + dy * dy);
      const float halo = r < 1 ? std::pow(1 - r, 2.0f) * 0.35f : 0;
      const float core = std::exp(-(r * r) / 0.02f) * 0.6f;
            pixels[static_cast<size_t>(y * n + x)] = {1, 1, 1, std::min(1.0f, halo + core)};
    }
  return Texture::FromPixels(n, n, pixels);
}

}  // namespace

std::vector<Template> MakePineTreeTemplates(const Data::ColorizedMaterials& m, bool back) {
  const std::vector<Template> drifts = Drifts();
  const auto snow = back ? m.mat_Snow : m.mat_SnowForeground;
  const PineShape shapes[3] = {{0.55f, 0.24f, 5, 0.0f}, {0.48f, 0.28f, 4, 0.012f}, {0.62f, 0.22f, 6, -0.01f}};
  std::vector<Template> out;
  for (const PineShape& shape : shapes) out.push_back(PineTemplate(PineMesh(shape, back), m.mat_PineTree, drifts, snow, back ? kBackPineFoot : 0.005f));
  return out;
}

std::vector<Template> MakeTreeTrunkTemplates(const Data::ColorizedMaterials& m) {
  return {MeshTemplate("TreeTrunk", TrunkMesh(0.028f, 0.55f, true, -0.05f), m.mat_TreeTrunk),
          MeshTemplate("TreeTrunk", TrunkMesh(0.022f, 0.62f, false, 0.08f), m.mat_TreeTrunk),
          MeshTemplate("TreeTrunk", TrunkMesh(0.033f, 0.48f, false, 0.0f), m.mat_TreeTrunk)};
}

std::vector<Template> MakeHillTemplates(const Data::ColorizedMaterials& m) {
  return {RowTemplate("Hill", HillMesh(Ridge(24, 3.2f, {0, 0.35f, 0.7f, 0.92f, 1.0f, 0.9f, 0.72f, 0.6f, 0.62f, 0.5f, 0.3f, 0.1f, 0})),
                      m.mat_HillGradient),
          RowTemplate("Hill", HillMesh(Ridge(20, 2.6f, {0, 0.3f, 0.55f, 0.62f, 0.7f, 0.86f, 1.0f, 0.94f, 0.7f, 0.38f, 0})),
                      m.mat_HillGradient),
          RowTemplate("Hill", HillMesh(Ridge(28, 3.6f, {0, 0.25f, 0.5f, 0.8f, 0.95f, 1.0f, 0.96f, 0.85f, 0.7f, 0.66f, 0.7f,
                                                        0.6f, 0.42f, 0.2f, 0})),
                      m.mat_HillGradient)};
}

std::vector<Template> MakeMountainTemplates(const Data::ColorizedMaterials& m) {
  return {RowTemplate("Mountain", MountainMesh({{-9, 2.5f}, {-5, 5.6f}, {-3.2f, 4.4f}, {-1.5f, 6.8f}, {2, 3.6f}, {5, 5.0f}, {8.5f, 2.2f}}, 26),
                      m.mat_HillGradient),
          RowTemplate("Mountain", MountainMesh({{-8, 2.0f}, {-4, 4.2f}, {0, 7.6f}, {2.2f, 5.8f}, {4, 6.4f}, {8, 2.4f}}, 24),
                      m.mat_HillGradient),
          RowTemplate("Mountain", MountainMesh({{-10, 3.0f}, {-6.5f, 4.8f}, {-4, 3.8f}, {-0.5f, 5.4f}, {3, 4.6f}, {6, 6.2f},
                                                {10, 2.6f}},
                                               30),
                      m.mat_HillGradient)};
}

Object* MakeSky(Scene& s, Object* camera, const Data::ColorizedMaterials& m) {
  Object* anchor = s.CreateObject("SunFlare", camera);
  // The discs are drawn over the sky rather than added to it, so the moon's maria can be darker.
  auto disc = std::make_shared<Material>(MaterialKind::Solid, "SkyBody");
  MeshArt sunArt;
  sunArt.Ellipse({0, 0}, {0.95f, 0.95f}, 40, MeshArt::WithAlpha({1, 0.96f, 0.82f, 1}, 0.35f), MeshArt::WithAlpha({1, 0.9f, 0.7f, 1}, 0.0f));
  sunArt.Ellipse({0, 0}, {0.62f, 0.62f}, 40, {1, 0.98f, 0.9f, 1}, {1, 0.93f, 0.75f, 1});
  MeshArt moonArt;
  moonArt.Ellipse({0, 0}, {0.8f, 0.8f}, 40, MeshArt::WithAlpha({0.7f, 0.8f, 1, 1}, 0.18f), MeshArt::WithAlpha({0.6f, 0.7f, 1, 1}, 0));
  moonArt.Ellipse({0, 0}, {0.5f, 0.5f}, 40, {0.86f, 0.88f, 0.92f, 1}, {0.74f, 0.77f, 0.84f, 1});
  for (const auto& [c, r] : {std::pair{Vec2{-0.14f, 0.12f}, 0.16f}, {Vec2{0.16f, -0.06f}, 0.11f}, {Vec2{0.02f, -0.24f}, 0.08f}})
    moonArt.Ellipse(c, {r, r * 0.9f}, 18, {0.64f, 0.67f, 0.76f, 1}, {0.7f, 0.73f, 0.81f, 1});
  auto body = [&](const char* name, std::shared_ptr<Mesh> mesh) {
    Object* o = s.CreateObject(name, anchor);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->sharedMaterial = disc;
    o->SetActive(false);
    return o;
  };
  Object* sun = body("Sun", sunArt.Build());
  Object* moon = body("Moon", moonArt.Build());
  Object* glare = s.CreateObject("Glare", anchor);
  glare->SetLocalPosition({0, 0, -0.5f});
  auto* sprite = glare->AddComponent<SpriteRenderer>();
  sprite->texture = GlareTexture();
  // Kept small: the software renderer pays for every pixel of the quad, even the clear ones at its rim.
  sprite->size = {kGlareSize, kGlareSize};
  sprite->sharedMaterial = m.mat_SunFlare;
  glare->SetActive(false);
  auto* flare = anchor->AddComponent<SunFlare>();
  flare->sunQuad = sun;
  flare->moonQuad = moon;
  flare->sunFlare = glare;
  flare->mat_sunFlare = m.mat_SunFlare;
  return anchor;
}

}  // namespace sledrun
