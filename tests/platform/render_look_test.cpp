// The material looks and the frame they make, without a window: fills, clipping, parameter precedence,
// the road ribbon off screen, textures and renderer bounds.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/camera.h"
#include "platform/engine/frame_builder.h"
#include "platform/engine/material_look.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/scene.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/texture.h"

namespace sledrun {
namespace {

// Corners run bottom left, bottom right, top right, top left; tests below rely on vertex 0 being
// at the bottom and vertex 2 at the top. The area is 1, so areas read directly as shares of the
// square.
const std::vector<Vec3> kUnitSquare{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
const std::vector<int> kSquareTriangles{0, 1, 2, 0, 2, 3};

// The view holds bare pointers into both vectors, so they must outlive it; a temporary passed here
// would leave it dangling.
MeshView View(const std::vector<Vec3>& v, const std::vector<int>& t) {
  MeshView m;
  m.vertices = v.data();
  m.vertexCount = static_cast<int>(v.size());
  m.triangles = t.data();
  m.indexCount = static_cast<int>(t.size());
  return m;
}

// The default placement leaves the shape in the unit square's own coordinates, which is why tests
// can compare positions with 0.5 or 0.25.
LookGeometry Shade(const Material& mat, const PropertyBlock* block = nullptr) {
  LookGeometry g;
  MaterialLook::Shade(MaterialParams(&mat, block), mat.kind, View(kUnitSquare, kSquareTriangles), Affine{},
                      {1e6f, 1e6f}, g);
  return g;
}

// Sums half the cross product of two edges over the triangles of one colour; the absolute value
// makes winding irrelevant. For (0,0), (1,0), (1,1) the edges are (1,0) and (1,1), giving 0.5, and
// the square's two triangles add up to 1.
float Area(const LookGeometry& g, Rgba color) {
  float area = 0;
  for (size_t i = 0; i + 2 < g.indices.size(); i += 3) {
    const LookVertex &a = g.vertices[g.indices[i]], &b = g.vertices[g.indices[i + 1]], &c = g.vertices[g.indices[i + 2]];
    // Only the first corner's colour is looked at, so the result holds for flat-coloured
    // triangles, not for gradients.
    if (!(a.color == color)) continue;
    const Vec3 u = b.position - a.position, v = c.position - a.position;
    area += std::fabs(u.x * v.y - u.y * v.x) / 2;
  }
  return area;
}

TEST(MaterialLookFill, RingAndBarFillTheirFraction) {
  const Rgba fill{1, 0, 0, 1}, rest{0, 0, 1, 1};
  struct Case {
    MaterialKind kind;
    const char* param;
    float value;
    float filled;  // share of the whole shape
  };
  // Both parameter names drive the fill, and a negative value counts as empty instead of running
  // backwards.
  const Case cases[] = {
      {MaterialKind::BarFill, "_Fade", 0.25f, 0.25f}, {MaterialKind::BarFill, "_Fill", 1.0f, 1.0f},
      {MaterialKind::BarFill, "_Fade", -0.4f, 0.0f},  {MaterialKind::RingFill, "_Fade", 0.5f, 0.5f},
      {MaterialKind::RingFill, "_Fill", 0.75f, 0.75f}, {MaterialKind::RingFill, "_Fade", -0.4f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.param) + " " + std::to_string(c.value));
    Material m(c.kind);
    m.SetColor("_ColorFill", fill);
    m.SetColor("_Color2", rest);
    m.SetFloat(c.param, c.value);
    const LookGeometry g = Shade(m);
    // The share is taken of what was drawn, not of the square, since a ring need not cover the
    // square. The check below keeps an empty shape from dividing by zero.
    const float total = Area(g, fill) + Area(g, rest);
    ASSERT_GT(total, 0);
    EXPECT_NEAR(Area(g, fill) / total, c.filled, 0.01f);
  }
}

TEST(MaterialLookFill, RingStartsAtTheTopAndRunsClockwise) {
  Material m(MaterialKind::RingFill);
  m.SetColor(Rgba{1, 0, 0, 1});
  m.SetFloat("_Fade", 0.25f);
  const LookGeometry g = Shade(m);
  // Without this an empty shape would pass, as the loop would have nothing to check.
  ASSERT_FALSE(g.vertices.empty());
  // A quarter from twelve o'clock clockwise lies in the upper right of the square's centre.
  for (const LookVertex& v : g.vertices) {
    EXPECT_GE(v.position.x, 0.5f - 1e-4f);
    EXPECT_GE(v.position.y, 0.5f - 1e-4f);
  }
}

TEST(MaterialLookFill, WithoutARestColourOnlyTheFilledPartIsMade) {
  Material m(MaterialKind::BarFill);
  m.SetFloat("_Fade", 0.5f);
  const LookGeometry g = Shade(m);
  // The bar fills from the left, so at one half nothing may reach beyond x = 0.5.
  for (const LookVertex& v : g.vertices) EXPECT_LE(v.position.x, 0.5f + 1e-5f);
}

TEST(MaterialLookClip, KeepsTheSideOppositeTheNormal) {
  Material m(MaterialKind::Solid);
  LookGeometry g = Shade(m);
  // A point is hidden where its dot product with the normal plus the offset is positive: here -y +
  // 0.25 > 0. The same rule with (1, 0, 0) and 5 gives x + 5 > 0, which covers the whole square.
  MaterialLook::Clip(g, {0, -1, 0}, 0.25f);  // hides y < 0.25
  EXPECT_NEAR(Area(g, Rgba{}), 0.75f, 1e-4f);
  // Goes through the indices, so a vertex that no triangle uses any more does not count.
  for (int i : g.indices) EXPECT_GE(g.vertices[i].position.y, 0.25f - 1e-5f);

  LookGeometry all = Shade(m);
  MaterialLook::Clip(all, {1, 0, 0}, 5);  // everything is on the hidden side
  EXPECT_TRUE(all.indices.empty());
}

TEST(MaterialLookParams, BlockWinsOverMaterialAndAbsentValuesAreNeutral) {
  Material m(MaterialKind::Solid);
  m.SetColor(Rgba{1, 0, 0, 1});
  m.SetFloat("_Fade", 0.5f);
  PropertyBlock b;
  b.SetColor("_Color", {0, 1, 0, 1});
  const MaterialParams p(&m, &b);
  EXPECT_EQ(p.Color("_Color"), (Rgba{0, 1, 0, 1}));
  // The block is asked first, then the material, then the caller's fallback: the block has no
  // _Fade, so the material's 0.5 is read, while _Brightness is in neither and gives 1.
  EXPECT_EQ(p.Float("_Fade", 1), 0.5f);
  EXPECT_EQ(p.Float("_Brightness", 1), 1.0f);
  EXPECT_EQ(p.Color("_AmbientColor"), Rgba{});
  EXPECT_EQ(Shade(m, &b).vertices[0].color, (Rgba{0, 1, 0, 1}));
  b.Clear();
  EXPECT_TRUE(b.isEmpty());
  // A cleared block hides nothing, so the same call now shows the material's own red.
  EXPECT_EQ(Shade(m, &b).vertices[0].color, (Rgba{1, 0, 0, 1}));
}

TEST(MaterialLookParams, GradientTakesEitherColourPairAndTheFlareItsBrightness) {
  Material trunk(MaterialKind::VerticalGradient);
  trunk.SetColor("_ColorGrad1", {1, 0, 0, 1});
  trunk.SetColor("_ColorGrad2", {0, 0, 1, 1});
  const LookGeometry g = Shade(trunk);
  EXPECT_EQ(g.vertices[0].color, (Rgba{0, 0, 1, 1}));  // bottom
  EXPECT_EQ(g.vertices[2].color, (Rgba{1, 0, 0, 1}));  // top

  Material flare(MaterialKind::Flare);
  flare.SetColor(Rgba{1, 0.5f, 0.2f, 1});
  flare.SetFloat("_Brightness", 0.5f);
  EXPECT_EQ(flare.blend, BlendMode::Additive);
  // Brightness scales each colour channel: 0.5 times (1, 0.5, 0.2) is (0.5, 0.25, 0.1).
  const Rgba c = Shade(flare).vertices[0].color;
  EXPECT_FLOAT_EQ(c.r, 0.5f);
  EXPECT_FLOAT_EQ(c.g, 0.25f);
  EXPECT_FLOAT_EQ(c.b, 0.1f);
}

// A long road in the layout the level builds, of which the camera sees a small part.
TEST(FrameBuilderRoad, OnlyTheColumnsOnScreenAreMade) {
  Scene scene;
  Object* camObject = scene.CreateObject("cam");
  camObject->AddComponent<Camera>();
  Object* road = scene.CreateObject("Wave Road");
  auto* r = road->AddComponent<MeshRenderer>();
  r->mesh = std::make_shared<Mesh>();
  // Each step adds one column, top vertex then bottom, so column i owns vertices 2i and 2i + 1.
  // The columns run from x = -500 to 499.5, half a unit apart.
  for (int i = 0; i < 2000; ++i) {
    const float x = -500 + 0.5f * i;
    r->mesh->vertices.insert(r->mesh->vertices.end(), {{x, 0, 0}, {x, -50, 0}});
    r->mesh->normals.insert(r->mesh->normals.end(), {{0, 1, 0}, {0, -1, 0}});
  }
  // Joins the 4000 vertices as a strip, each triangle sharing two vertices with the one before;
  // the last starts at 3997.
  for (int j = 0; j + 2 < 4000; ++j)
    r->mesh->triangles.insert(r->mesh->triangles.end(), {j, j + 2, j + 1});
  r->sharedMaterial = std::make_shared<Material>(MaterialKind::Road);

  FrameBuilder builder;
  RenderFrame frame;
  builder.Build(scene, {1280, 720}, frame);
  // The view is about 17.8 units wide: some 36 columns, three bands of two triangles each.
  EXPECT_EQ(frame.renderers, 1);
  // The lower bound catches cutting away columns still in view, the upper one drawing far more
  // than the view needs. About 36 columns at six triangles come to 216, between 180 and 270; the
  // whole road would be near 12000.
  EXPECT_GT(frame.triangles, 6 * 30);
  EXPECT_LT(frame.triangles, 6 * 45);
}

TEST(TextureFromPixels, PadsShortArraysAndPacksBytesInOrder) {
  // One colour for four pixels: the rest become transparent black, and so does a read outside the
  // texture, such as x = 5.
  auto t = Texture::FromPixels(2, 2, {{1, 0, 0, 1}});
  EXPECT_EQ(t->GetPixel(0, 0), (Rgba{1, 0, 0, 1}));
  EXPECT_EQ(t->GetPixel(1, 1), (Rgba{0, 0, 0, 0}));
  EXPECT_EQ(t->GetPixel(5, 0), (Rgba{0, 0, 0, 0}));

  // Red sits in the highest byte of each number, so 0x11223344 is stored as 11 22 33 44 whatever
  // the machine's byte order.
  auto p = Texture::FromRgba8(2, 1, {0x11223344u, 0xff0000ffu});
  const std::vector<uint8_t> expected{0x11, 0x22, 0x33, 0x44, 0xff, 0x00, 0x00, 0xff};
  EXPECT_EQ(p->bytes(), expected);

  const uint64_t before = p->version();
  p->SetPixel(0, 0, {0, 1, 0, 1});
  EXPECT_NE(p->version(), before);
  EXPECT_NE(p->id(), t->id());
}

TEST(RendererBounds, FollowTheObjectsPlacement) {
  Scene scene;
  Object* o = scene.CreateObject("o");
  o->SetPosition({10, 5, 2});
  o->SetLocalScale({2, 3, 1});
  auto* r = o->AddComponent<MeshRenderer>();
  r->mesh = std::make_shared<Mesh>();
  r->mesh->vertices = kUnitSquare;
  const Bounds b = r->bounds();
  // Scale applies before position: x runs from 10 to 10 + 2 and the top lies at 5 + 3.
  EXPECT_FLOAT_EQ(b.min().x, 10);
  EXPECT_FLOAT_EQ(b.max().x, 12);
  EXPECT_FLOAT_EQ(b.max().y, 8);
  EXPECT_FLOAT_EQ(b.center.z, 2);

  o->SetRotation(90);  // the square now extends to the left
  // The quarter turn is counter-clockwise and follows the scaling, so the height of 3 now points
  // along negative x and the left edge is at 7.
  EXPECT_NEAR(r->bounds().min().x, 10 - 3, 1e-4f);

  Object* s = scene.CreateObject("s");
  s->SetPosition({-1, 0, 0});
  auto* sprite = s->AddComponent<SpriteRenderer>();
  sprite->size = {4, 2};
  // A pivot of (0, 0) puts the lower left corner at the object's position, so a width of 4 from x
  // = -1 ends at 3.
  sprite->pivot = {0, 0};
  EXPECT_FLOAT_EQ(sprite->bounds().min().x, -1);
  EXPECT_FLOAT_EQ(sprite->bounds().max().x, 3);
  EXPECT_FLOAT_EQ(sprite->bounds().max().y, 2);
}

}  // namespace
}  // namespace sledrun
