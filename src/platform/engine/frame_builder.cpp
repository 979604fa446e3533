// Building a frame: gather the visible renderers, sort them far to near, shade them and merge batches;
// then the canvases.
#include "platform/engine/frame_builder.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/camera.h"
#include "platform/engine/canvas.h"
#include "platform/engine/drawable.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/scene.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/texture.h"
#include "platform/rendering.h"

namespace sledrun {
namespace {

// Adding a half rounds to nearest: 0.5 gives 127.5 + 0.5 = 128. The clamp keeps the cast in range.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Sprites are drawn as a four-vertex mesh; their texture coordinates put the image upright.
constexpr int kQuadTriangles[6] = {0, 1, 2, 0, 2, 3};
constexpr Vec2 kQuadUv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};

bool LocalBounds(const Drawable& d, Bounds& out) {
  if (auto* mr = d.AsMeshRenderer()) {
    // A mesh with no complete triangle is dropped here, which lets Emit dereference the mesh
    // without a check.
    if (!mr->mesh || mr->mesh->vertices.empty() || mr->mesh->triangles.size() < 3) return false;
    out = mr->mesh->bounds();
    return true;
  }
  if (auto* sr = d.AsSpriteRenderer()) {
    Vec3 c[4];
    sr->LocalCorners(c);
    out = Bounds::FromMinMax(c[0], c[2]);
    // Corners 0 and 2 are diagonal opposites, but a negative size swaps them. Negative extents
    // would upset the culling tests, so they are made positive.
    if (out.extents.x < 0 || out.extents.y < 0) out = Bounds{out.center, {std::fabs(out.extents.x), std::fabs(out.extents.y), 0}};
    return true;
  }
  return false;
}

PixelVertex Project(const Affine& toPixels, const LookVertex& v) {
  const Vec3 q = toPixels.Apply(v.position);
  return {q.x, q.y, ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a), v.uv.x, v.uv.y};
}

TextureView ViewOf(const Texture* texture) { return texture ? texture->View() : TextureView{}; }

DrawBatch& BatchFor(RenderFrame& out, const Texture* texture, BlendMode blend) {
  const uint64_t id = texture ? texture->id() : 0;
  // Only the last batch may be extended: joining an earlier one would draw this renderer beneath
  // those in between. Textures A, B, A therefore make three batches. Untextured batches share id
  // 0.
  if (out.batches.empty() || out.batches.back().texture.id != id || out.batches.back().blend != blend) {
    DrawBatch b;
    b.texture = ViewOf(texture);
    b.blend = blend;
    b.firstVertex = static_cast<int>(out.vertices.size());
    b.firstIndex = static_cast<int>(out.indices.size());
    out.batches.push_back(b);
  }
  return out.batches.back();
}

}  // namespace

void FrameBuilder::Draw(Scene& scene, Renderer& renderer) {
  Build(scene, renderer.ScreenSize(), frame_);
  renderer.Draw(frame_);
}

void FrameBuilder::Build(Scene& scene, Vec2 screen, RenderFrame& out) {
  // Clearing keeps the vectors' capacity, so a frame object that is reused rarely allocates.
  out.vertices.clear();
  out.indices.clear();
  out.batches.clear();
  out.renderers = 0;
  out.triangles = 0;
  out.opaqueCovers = false;
  out.screenVertices.clear();
  out.screenRuns.clear();
  out.keepAwake = scene.time().sleepTimeout == kNeverSleep;
  BuildWorld(scene, screen, out);
  for (Canvas* canvas : Canvas::All(scene)) canvas->Draw(out);
}

void FrameBuilder::BuildWorld(const Scene& scene, Vec2 screen, RenderFrame& out) {
  const Camera* cam = Camera::Main(scene);
  out.hasCamera = cam != nullptr;
  if (!cam || screen.x < 1 || screen.y < 1) return;
  out.clearColor = cam->backgroundColor;

  const Vec3 c = cam->gameObject().position();
  // Pixels per world unit: a screen 1000 pixels high with a half height of 5 gives 1000 / 10 =
  // 100. The floor avoids a division by zero.
  const float k = screen.y / (2 * std::max(1e-6f, cam->ViewHalfHeight(screen.x / screen.y)));
  Affine view;
  view.m00 = k;
  // World y grows upwards and pixel y downwards, hence the minus here and the plus in ty; the
  // camera's position maps to the screen's centre.
  view.m11 = -k;
  view.tx = screen.x * 0.5f - c.x * k;
  view.ty = screen.y * 0.5f + c.y * k;
  const Vec2 half{screen.x * 0.5f / k, screen.y * 0.5f / k};
  const float alpha = scene.time().fixedAlpha;

  items_.clear();
  pieces_.clear();
  const auto& all = Drawable::All(scene);
  for (size_t i = 0; i < all.size(); ++i) {
    Drawable* d = all[i];
    if (!d->IsActiveAndEnabled() || d->gameObject().IsDestroying()) continue;
    Bounds local;
    if (!LocalBounds(*d, local)) continue;
    // Culling uses the same interpolated matrix as drawing, so a moving body is not dropped at the
    // screen's edge for where its last physics step left it.
    const Affine m = d->RenderMatrix(alpha);
    const Vec3 lo = local.min(), hi = local.max();
    // Seeded with the first corner, so the box does not stretch to the origin. The other three are
    // needed because a rotated box can have its extremes at any corner.
    Bounds world{m.Apply(lo), {}};
    for (int corner = 1; corner < 4; ++corner)
      world.Encapsulate(m.Apply({(corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, lo.z}));
    const Vec3 wlo = world.min(), whi = world.max();
    if (whi.x < c.x - half.x || wlo.x > c.x + half.x || whi.y < c.y - half.y || wlo.y > c.y + half.y) continue;
    const bool inside = wlo.x >= c.x - half.x && whi.x <= c.x + half.x && wlo.y >= c.y - half.y && whi.y <= c.y + half.y;
    items_.push_back({d, m.Apply(local.center).z, d->sortingOrder, static_cast<int>(i), m, inside});
  }
  // Larger z is farther and goes first; equal depths follow the sorting order. The list index
  // settles the remaining ties, since std::sort is not stable and equal renderers could otherwise
  // swap places between frames.
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (a.z != b.z) return a.z > b.z;
    if (a.order != b.order) return a.order < b.order;
    return a.index < b.index;
  });
  for (const Item& item : items_) Emit(item, screen, view, out);
  // Runs once every renderer is emitted, as the pieces refer to the finished batches and index
  // list, and before the canvases add theirs.
  hiddenCut_.Apply(out, pieces_, screen);
}

void FrameBuilder::Emit(const Item& item, Vec2 screen, const Affine& view, RenderFrame& out) {
  const Drawable& d = *item.drawable;
  const PropertyBlock& block = d.propertyBlock();
  const MaterialParams params(d.sharedMaterial.get(), block.isEmpty() ? nullptr : &block);
  MeshView mesh;
  MaterialKind kind;
  std::shared_ptr<Texture> texture;
  Vec3 corners[4];
  Rgba tints[4];
  Vec2 uv[4];

  if (auto* mr = d.AsMeshRenderer()) {
    const Mesh& m = *mr->mesh;
    const int n = static_cast<int>(m.vertices.size());
    mesh.vertices = m.vertices.data();
    mesh.vertexCount = n;
    // An attribute array whose length differs from the vertex count is ignored, since it is read
    // by vertex index.
    mesh.normals = static_cast<int>(m.normals.size()) == n ? m.normals.data() : nullptr;
    mesh.colors = static_cast<int>(m.colors.size()) == n ? m.colors.data() : nullptr;
    mesh.uv = static_cast<int>(m.uv.size()) == n ? m.uv.data() : nullptr;
    mesh.triangles = m.triangles.data();
    mesh.indexCount = static_cast<int>(m.triangles.size());
    kind = params.kind(MaterialKind::Solid);
    if (mesh.uv) texture = params.TextureOf("_MainTex");
  } else {
    // The cast holds because LocalBounds let through only mesh and sprite renderers.
    const auto& sr = static_cast<const SpriteRenderer&>(d);
    sr.LocalCorners(corners);
    for (Rgba& t : tints) t = sr.color;
    for (int i = 0; i < 4; ++i) uv[i] = {sr.flipX ? 1 - kQuadUv[i].x : kQuadUv[i].x, sr.flipY ? 1 - kQuadUv[i].y : kQuadUv[i].y};
    mesh.vertices = corners;
    mesh.colors = tints;
    mesh.uv = uv;
    mesh.vertexCount = 4;
    mesh.triangles = kQuadTriangles;
    mesh.indexCount = 6;
    kind = params.kind(MaterialKind::Sprite);
    texture = sr.texture ? sr.texture : params.TextureOf("_MainTex");
  }
  // Dropping the texture also lets these kinds join untextured batches and qualify for the opaque
  // test below.
  if (kind == MaterialKind::Road || kind == MaterialKind::RingFill || kind == MaterialKind::BarFill) texture = nullptr;

  const Affine toPixels = view * item.matrix;
  look_.Clear();
  MaterialLook::Shade(params, kind, mesh, toPixels, screen, look_);
  // A plane with a zero normal has no direction and counts as no clipping.
  if (const Vec4* plane = params.FindVector("_Plane"); plane && (plane->x || plane->y || plane->z)) {
    // The plane is given in world space; carry it into the renderer's local space.
    const Affine& m = item.matrix;
    // Substituting the local-to-world map into the plane equation gives its local form without an
    // inverse. Plane (1, 0, 0, -5) under scale 2 and shift 2 becomes 2x - 3, zero at local x =
    // 1.5, which is world x = 5.
    const Vec3 n{plane->x * m.m00 + plane->y * m.m10, plane->x * m.m01 + plane->y * m.m11, plane->z * m.sz};
    MaterialLook::Clip(look_, n, plane->x * m.tx + plane->y * m.ty + plane->z * m.tz + plane->w);
  }
  if (look_.indices.empty()) return;

  // A software renderer pays for blending on every pixel; most of the world is opaque and needs none.
  BlendMode blend = params.blend();
  // Tested on the shaded and clipped colours, which are what is drawn. A textured renderer stays
  // blended because its texels may be transparent.
  if (blend == BlendMode::Alpha && !texture &&
      std::all_of(look_.vertices.begin(), look_.vertices.end(), [](const LookVertex& v) { return v.color.a >= 1.0f; }))
    blend = BlendMode::Opaque;
  const size_t batchCount = out.batches.size();
  DrawBatch& batch = BatchFor(out, texture.get(), blend);
  const size_t firstVertex = out.vertices.size(), firstIndex = out.indices.size();
  // Indices count from the batch's first vertex: if the batch starts at 100 and these vertices at
  // 140, they are shifted by 40.
  const int base = static_cast<int>(firstVertex) - batch.firstVertex;
  for (const LookVertex& v : look_.vertices) out.vertices.push_back(Project(toPixels, v));
  // Taken only after all vertices are appended, since growing the vector could move them.
  const PixelVertex* pv = out.vertices.data() + firstVertex;
  for (size_t t = 0; t + 2 < look_.indices.size(); t += 3) {
    const int a = look_.indices[t], b = look_.indices[t + 1], cc = look_.indices[t + 2];
    // One corner with some alpha is enough to keep a triangle, as the colour fades across it.
    if (pv[a].a == 0 && pv[b].a == 0 && pv[cc].a == 0) continue;
    if (!item.inside) {
      const float x0 = std::min({pv[a].x, pv[b].x, pv[cc].x}), x1 = std::max({pv[a].x, pv[b].x, pv[cc].x});
      const float y0 = std::min({pv[a].y, pv[b].y, pv[cc].y}), y1 = std::max({pv[a].y, pv[b].y, pv[cc].y});
      // Compares bounding boxes, so a triangle near a screen corner may be kept without touching
      // the screen, but a visible one is not lost.
      if (x1 < 0 || x0 > screen.x || y1 < 0 || y0 > screen.y) continue;
    }
    out.indices.insert(out.indices.end(), {base + a, base + b, base + cc});
  }
  const int added = static_cast<int>(out.indices.size() - firstIndex);
  // Every triangle was dropped, so the vertices are taken back, and the batch too if this call
  // opened it. From there on the batch reference may dangle, hence the return.
  if (added == 0) {
    out.vertices.resize(firstVertex);
    if (out.batches.size() > batchCount) out.batches.pop_back();
    return;
  }
  // Measured from the batch's start, so it covers renderers merged earlier; vertices of skipped
  // triangles stay counted.
  batch.vertexCount = static_cast<int>(out.vertices.size()) - batch.firstVertex;
  pieces_.push_back({static_cast<int>(out.batches.size()) - 1, static_cast<int>(firstIndex), added});
  batch.indexCount += added;
  out.renderers++;
  out.triangles += added / 3;
}

}  // namespace sledrun
