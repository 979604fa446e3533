// The looks of the material kinds, computed per vertex: gradients, snow caps, the road ribbon, fills.
#include "platform/engine/material_look.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/texture.h"

namespace sledrun {
namespace {

// Turns a renderer's mesh into coloured, indexed triangles in local space. Shade reads its
// parameters through MaterialParams, which asks the block before the material, then either hands
// the mesh to a road, ring or bar helper or blends one colour per vertex in a shared loop. The
// helpers append to the LookGeometry they are given, so new indices are offset by the vertex count
// found on entry. Clip works on the whole of that geometry, so it belongs after the Shade calls
// whose triangles it should cut.
constexpr float kPi = 3.14159265f;
constexpr int kRingSegments = 64;

Rgba Mul(Rgba a, Rgba b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
Rgba Lerp(Rgba a, Rgba b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Eases from 0 at e0 to 1 at e1 with no slope at either end: halfway, t = 0.5 gives 0.25 * 2 =
// 0.5. The edges must differ, as their distance is the divisor.
float SmoothStep(float e0, float e1, float x) {
  const float t = Clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

Rgba VertexColor(const MeshView& m, int i) { return m.colors ? m.colors[i] : Rgba{}; }
Vec2 VertexUv(const MeshView& m, int i) { return m.uv ? m.uv[i] : Vec2{}; }

// The range starts from the first vertex, not from zero, so a mesh lying wholly above or below y =
// 0 keeps its true extent. An empty mesh gives 0 to 0.
void LocalYRange(const MeshView& m, float& lo, float& hi) {
  lo = hi = m.vertexCount > 0 ? m.vertices[0].y : 0;
  for (int i = 1; i < m.vertexCount; ++i) {
    lo = std::min(lo, m.vertices[i].y);
    hi = std::max(hi, m.vertices[i].y);
  }
}

// Copies the mesh's triangles, shifted by base, the position in out where the caller put vertex 0.
// One output vertex per mesh vertex, in mesh order, must therefore be there already. One or two
// indices left over at the end are ignored.
void AppendTriangles(const MeshView& m, int base, LookGeometry& out) {
  for (int i = 0; i + 2 < m.indexCount; i += 3) {
    const int a = m.triangles[i], b = m.triangles[i + 1], c = m.triangles[i + 2];
    // A bad index is a content fault; drop the triangle rather than read past the mesh.
    if (a < 0 || b < 0 || c < 0 || a >= m.vertexCount || b >= m.vertexCount || c >= m.vertexCount) continue;
    out.indices.insert(out.indices.end(), {base + a, base + b, base + c});
  }
}

// The road mesh layout: pairs of (top, bottom) vertices, told apart by their normals.
bool IsRibbon(const MeshView& m) {
  // Two columns, four vertices, are the least that make a strip, and an odd count cannot be pairs.
  // One pair whose normals do not point up and then down sends the whole mesh to
  // ShadeRoadByNormal.
  if (!m.normals || m.vertexCount < 4 || m.vertexCount % 2) return false;
  for (int i = 0; i < m.vertexCount; i += 2)
    if (!(m.normals[i].y > 0 && m.normals[i + 1].y < 0)) return false;
  return true;
}

// The ribbon in three bands per column: the snow lip, the fade, and the dark body below it. Only the
// columns on screen are made, since a road segment runs far beyond the view on both sides.
void ShadeRibbon(const MaterialParams& p, const MeshView& m, const Affine& toPixels, Vec2 screen, Rgba top,
                 Rgba deep, LookGeometry& out) {
  const float lip = std::max(0.0f, p.Float("_LipDepth", 0.35f));
  // The fade never ends above the lip. With a lip of 5 and a fade depth of 4 both rows land at 5,
  // and the colour changes there in a hard step.
  const float fadeEnd = std::max(lip, p.Float("_FadeDepth", 4.0f));
  const float depths[3] = {0, lip, fadeEnd};
  const int columns = m.vertexCount / 2;
  int emittedColumn = -1, emittedBase = 0;

  // Emits four vertices from top to bottom: top edge, lip end, fade end, bottom edge. The first
  // two take the top colour and the last two the deep one, so interpolation between rows 1 and 2
  // draws the fade.
  auto emitColumn = [&](int c) {
    const Vec3 t = m.vertices[2 * c], b = m.vertices[2 * c + 1];
    const Rgba ct = VertexColor(m, 2 * c), cb = VertexColor(m, 2 * c + 1);
    const float length = (Vec2{t.x, t.y} - Vec2{b.x, b.y}).Length();
    const int base = static_cast<int>(out.vertices.size());
    for (int r = 0; r < 3; ++r) {
      // Depths are distances along the column, turned into fractions of it. A column 10 long puts
      // the default rows at 0, 0.035 and 0.4; one only 2 long clamps the 4 to 2, so the fade ends
      // on the bottom edge. A column without length keeps its rows at the top vertex instead of
      // dividing by zero.
      const float f = length > 0 ? std::min(depths[r], length) / length : 0;
      const Rgba look = r < 2 ? top : deep;
      out.vertices.push_back({t + (b - t) * f, Mul(look, Lerp(ct, cb, f)), {}});
    }
    out.vertices.push_back({b, Mul(deep, cb), {}});
    return base;
  };

  for (int c = 0; c + 1 < columns; ++c) {
    float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
    for (int k = 0; k < 4; ++k) {
      const Vec3 q = toPixels.Apply(m.vertices[2 * c + k]);
      x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    // Compares the pixel box of the four corners with the screen, so a strip is dropped only when
    // it lies wholly past one edge. Boxes that touch the edge are kept.
    if (x1 < 0 || x0 > screen.x || y1 < 0 || y0 > screen.y) continue;
    // Neighbouring strips share a column. As c only grows, remembering the last right-hand column
    // is enough to reuse it; after a skipped strip the left column is emitted afresh.
    const int left = emittedColumn == c ? emittedBase : emitColumn(c);
    const int right = emitColumn(c + 1);
    emittedColumn = c + 1;
    emittedBase = right;
    for (int r = 0; r < 3; ++r)
      out.indices.insert(out.indices.end(),
                         {left + r, right + r, left + r + 1, right + r, right + r + 1, left + r + 1});
  }
}

// Two-colour look by normal (top vertices up) for meshes that are not ribbons.
void ShadeRoadByNormal(const MeshView& m, Rgba top, Rgba deep, LookGeometry& out) {
  float lo, hi;
  LocalYRange(m, lo, hi);
  const int base = static_cast<int>(out.vertices.size());
  for (int i = 0; i < m.vertexCount; ++i) {
    // Without normals, a vertex counts as top when it is within 0.0001 of the mesh's highest y, a
    // margin for rounding.
    const bool up = m.normals ? m.normals[i].y > 0 : m.vertices[i].y >= hi - 1e-4f;
    out.vertices.push_back({m.vertices[i], Mul(up ? top : deep, VertexColor(m, i)), {}});
  }
  AppendTriangles(m, base, out);
}

// The x/y box of the mesh, with depth taken from the first vertex alone: rings and bars are drawn
// flat at that z.
void LocalRect(const MeshView& m, Vec2& lo, Vec2& hi, float& z) {
  lo = hi = m.vertexCount ? Vec2{m.vertices[0].x, m.vertices[0].y} : Vec2{};
  z = m.vertexCount ? m.vertices[0].z : 0;
  for (int i = 1; i < m.vertexCount; ++i) {
    lo = {std::min(lo.x, m.vertices[i].x), std::min(lo.y, m.vertices[i].y)};
    hi = {std::max(hi.x, m.vertices[i].x), std::max(hi.y, m.vertices[i].y)};
  }
}

// "_Fade" wins wherever it is set, so one in the material beats a "_Fill" in the block. With
// neither set the fill is 0.
float FillOf(const MaterialParams& p) {
  if (const float* f = p.FindFloat("_Fade")) return Clamp01(*f);
  return Clamp01(p.Float("_Fill", 0));
}

Rgba FillColor(const MaterialParams& p) {
  if (const Rgba* c = p.FindColor("_ColorFill")) return *c;
  return p.Color("_Color");
}

// The corners must run around the outline, since the quad is split along the diagonal from a to c.
void AppendQuad(LookGeometry& out, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Rgba color) {
  const int base = static_cast<int>(out.vertices.size());
  for (Vec3 q : {a, b, c, d}) out.vertices.push_back({q, color, {}});
  out.indices.insert(out.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// An arc of the ring from fraction f0 to f1, clockwise from the top.
void AppendArc(LookGeometry& out, Vec2 center, float z, float inner, float outer, float f0, float f1, Rgba color) {
  if (f1 <= f0) return;
  // The number of quads follows the share of the circle covered: a quarter takes 0.25 * 64 = 16.
  // Rounding up, with a minimum of one, keeps a sliver of fill visible.
  const int steps = std::max(1, static_cast<int>(std::ceil((f1 - f0) * kRingSegments)));
  auto at = [&](float f, float r) {
    // Fraction 0 is at angle pi/2, the top, and growing fractions reduce the angle: 0.25 gives
    // angle 0, the right-hand side, with local y pointing up.
    const float a = kPi / 2 - 2 * kPi * f;
    return Vec3{center.x + r * std::cos(a), center.y + r * std::sin(a), z};
  };
  for (int s = 0; s < steps; ++s) {
    const float a = f0 + (f1 - f0) * s / steps, b = f0 + (f1 - f0) * (s + 1) / steps;
    AppendQuad(out, at(a, inner), at(a, outer), at(b, outer), at(b, inner), color);
  }
}

void ShadeRing(const MaterialParams& p, const MeshView& m, Rgba ambient, LookGeometry& out) {
  Vec2 lo, hi;
  float z;
  LocalRect(m, lo, hi, z);
  const Vec2 center = (lo + hi) * 0.5f;
  // The shorter side sets the radius, so in an oblong box the ring stays round and centred. A
  // thickness of 0.25 on a radius of 40 leaves an inner radius of 30; a thickness of 1 closes the
  // hole.
  const float outer = std::min(hi.x - lo.x, hi.y - lo.y) * 0.5f;
  const float inner = outer * (1 - Clamp01(p.Float("_Thickness", 0.25f)));
  const float fill = FillOf(p);
  AppendArc(out, center, z, inner, outer, 0, fill, Mul(FillColor(p), ambient));
  if (const Rgba* rest = p.FindColor("_Color2")) AppendArc(out, center, z, inner, outer, fill, 1, Mul(*rest, ambient));
}

void ShadeBar(const MaterialParams& p, const MeshView& m, Rgba ambient, LookGeometry& out) {
  Vec2 lo, hi;
  float z;
  LocalRect(m, lo, hi, z);
  // The bar is split in local x: from 0 to 200 with a fill of 0.25, the split is at 50. The tests
  // below leave out the filled part at 0 and the rest at 1, so no quad without width is made.
  const float split = lo.x + (hi.x - lo.x) * FillOf(p);
  if (split > lo.x) AppendQuad(out, {lo.x, lo.y, z}, {split, lo.y, z}, {split, hi.y, z}, {lo.x, hi.y, z}, Mul(FillColor(p), ambient));
  if (const Rgba* rest = p.FindColor("_Color2"); rest && split < hi.x)
    AppendQuad(out, {split, lo.y, z}, {hi.x, lo.y, z}, {hi.x, hi.y, z}, {split, hi.y, z}, Mul(*rest, ambient));
}

}  // namespace

// The lookup is per name: a block that sets one colour leaves the others to the material. Null
// means that neither has it, which lets callers tell an unset value from one set to the default.
const Rgba* MaterialParams::FindColor(std::string_view name) const {
  if (block_)
    if (const Rgba* v = block_->FindColor(name)) return v;
  return material_ ? material_->properties().FindColor(name) : nullptr;
}

const float* MaterialParams::FindFloat(std::string_view name) const {
  if (block_)
    if (const float* v = block_->FindFloat(name)) return v;
  return material_ ? material_->properties().FindFloat(name) : nullptr;
}

const Vec4* MaterialParams::FindVector(std::string_view name) const {
  if (block_)
    if (const Vec4* v = block_->FindVector(name)) return v;
  return material_ ? material_->properties().FindVector(name) : nullptr;
}

Rgba MaterialParams::Color(std::string_view name, Rgba fallback) const {
  const Rgba* v = FindColor(name);
  return v ? *v : fallback;
}

float MaterialParams::Float(std::string_view name, float fallback) const {
  const float* v = FindFloat(name);
  return v ? *v : fallback;
}

// An entry found in the block ends the search even when it holds an empty pointer, so the
// material's texture is not used then.
std::shared_ptr<Texture> MaterialParams::TextureOf(std::string_view name) const {
  if (block_)
    if (const auto* v = block_->FindTexture(name)) return *v;
  if (material_)
    if (const auto* v = material_->properties().FindTexture(name)) return *v;
  return nullptr;
}

void MaterialLook::Shade(const MaterialParams& p, MaterialKind kind, const MeshView& m, const Affine& toPixels,
                         Vec2 screen, LookGeometry& out) {
  const Rgba ambient = p.Color("_AmbientColor");
  switch (kind) {
    // Road, RingFill and BarFill write their own vertices and indices and return here; the
    // remaining kinds go on to the shared loop.
    case MaterialKind::Road: {
      const Rgba top = Mul(p.Color("_ColorGrad1"), ambient), deep = Mul(p.Color("_ColorGrad2"), ambient);
      if (IsRibbon(m)) {
        ShadeRibbon(p, m, toPixels, screen, top, deep, out);
      } else {
        ShadeRoadByNormal(m, top, deep, out);
      }
      return;
    }
    case MaterialKind::RingFill:
      ShadeRing(p, m, ambient, out);
      return;
    case MaterialKind::BarFill:
      ShadeBar(p, m, ambient, out);
      return;
    default:
      break;
  }

  float lo = 0, hi = 0;
  if (kind == MaterialKind::VerticalGradient || kind == MaterialKind::SnowCapped) LocalYRange(m, lo, hi);
  const float height = hi - lo;
  // A mesh without height counts as all top, which avoids dividing by zero: a gradient shows its
  // top colour and a snow cap judged by height is fully covered.
  auto heightFraction = [&](int i) { return height > 0 ? (m.vertices[i].y - lo) / height : 1.0f; };

  // Per-kind constants first; the loop below only blends them.
  Rgba a = p.Color("_Color"), b{};
  float fade = 1, snowLine = 0;
  const float* fog = nullptr;
  bool snowByNormal = false;
  switch (kind) {
    case MaterialKind::VerticalGradient:
      // Tests for presence, not value: a "_Color" that is set, whatever it holds, keeps
      // "_ColorGrad1" from being read. The bottom colour is chosen the same way.
      if (!p.FindColor("_Color")) a = p.Color("_ColorGrad1");
      b = p.FindColor("_Color2") ? p.Color("_Color2") : p.Color("_ColorGrad2");
      fade = p.Float("_Fade", 1);
      fog = p.FindFloat("_Fog");
      break;
    case MaterialKind::SnowCapped:
      b = p.Color("_SnowColor");
      snowLine = Clamp01(p.Float("_SnowLine", 0.3f));
      // One normal with a noticeable y part is enough to shade by normal. A flat mesh whose
      // normals all point along z has none, and would get no snow that way, so it falls back to
      // height.
      if (m.normals)
        for (int i = 0; i < m.vertexCount && !snowByNormal; ++i) snowByNormal = std::fabs(m.normals[i].y) > 0.01f;
      break;
    case MaterialKind::Sprite:
      a = Mul(a, p.Color("_CoinColor"));
      break;
    case MaterialKind::Flare: {
      a = Mul(a, p.Color("_CoinColor"));
      const float brightness = std::max(0.0f, p.Float("_Brightness", 1));
      // Brightness scales the colour and leaves alpha alone. Values above 1 are passed on as they
      // are; a negative brightness has become 0.
      a = {a.r * brightness, a.g * brightness, a.b * brightness, a.a};
      break;
    }
    default:  // Solid, ClipPlane
      a = Mul(a, p.Color("_ColorGrad"));
      break;
  }

  // Taken before the loop adds vertices, so the indices appended at the end point at this mesh and
  // not at geometry already in out.
  const int base = static_cast<int>(out.vertices.size());
  for (int i = 0; i < m.vertexCount; ++i) {
    Rgba c = a;
    if (kind == MaterialKind::VerticalGradient) {
      c = Lerp(b, a, heightFraction(i));
      if (fog) {
        // Mixed over the mesh's own colours rather than multiplying them, so a dark sky makes scenery
        // dusky without putting it out.
        const Rgba own = VertexColor(m, i);
        // The mesh's alpha is kept through the mix and only then faded. With a fog share of 0.5,
        // an own red of 0.8 and a gradient red of 0.2 give 0.5.
        c = Lerp(own, {c.r, c.g, c.b, own.a}, Clamp01(*fog));
        c.a *= fade;
        out.vertices.push_back({m.vertices[i], Mul(c, ambient), VertexUv(m, i)});
        // The vertex colour is already part of the mix; going on to the push below would multiply
        // it in a second time.
        continue;
      }
      c.a *= fade;
    } else if (kind == MaterialKind::SnowCapped) {
      float snow;
      if (snowByNormal) {
        // Up on screen is up in the world; the pixel axis points down.
        const Vec2 n = toPixels.ApplyVector({m.normals[i].x, m.normals[i].y}).Normalized();
        // Snow starts where the upward part of the unit normal passes 0.3 and is full at 0.7; a
        // normal 60 degrees off vertical has 0.5 and is half covered.
        snow = SmoothStep(0.3f, 0.7f, -n.y);
      } else {
        // The snow edge is a soft band 0.1 of the height wide: a snow line of 0.3 blends from 0.65
        // to 0.75 of the way up.
        snow = SmoothStep(1 - snowLine - 0.05f, 1 - snowLine + 0.05f, heightFraction(i));
      }
      c = Lerp(a, b, snow);
    }
    out.vertices.push_back({m.vertices[i], Mul(Mul(c, ambient), VertexColor(m, i)), VertexUv(m, i)});
  }
  AppendTriangles(m, base, out);
}

void MaterialLook::Clip(LookGeometry& g, Vec3 n, float d) {
  auto side = [&](const LookVertex& v) { return n.x * v.position.x + n.y * v.position.y + n.z * v.position.z + d; };
  auto mix = [](const LookVertex& a, const LookVertex& b, float t) {
    return LookVertex{a.position + (b.position - a.position) * t, Lerp(a.color, b.color, t), a.uv + (b.uv - a.uv) * t};
  };
  // The surviving indices are gathered in the spare list and swapped in at the end, so both
  // buffers keep their room for the next call. Vertices that are cut away stay in the vertex list,
  // merely unreferenced.
  std::vector<int>& kept = g.spareIndices;
  kept.clear();
  kept.reserve(g.indices.size());
  for (size_t t = 0; t + 2 < g.indices.size(); t += 3) {
    const int idx[3] = {g.indices[t], g.indices[t + 1], g.indices[t + 2]};
    const float s[3] = {side(g.vertices[idx[0]]), side(g.vertices[idx[1]]), side(g.vertices[idx[2]])};
    const int outside = (s[0] > 0) + (s[1] > 0) + (s[2] > 0);
    if (outside == 3) continue;
    if (outside == 0) {
      kept.insert(kept.end(), idx, idx + 3);
      continue;
    }
    // Sutherland–Hodgman against one plane: a triangle becomes a triangle or a quad.
    int poly[4], count = 0;
    for (int e = 0; e < 3; ++e) {
      const int cur = idx[e], next = idx[(e + 1) % 3];
      const float sc = s[e], sn = s[(e + 1) % 3];
      // Points exactly on the plane count as inside, matching the strict test for outside above.
      if (sc <= 0) poly[count++] = cur;
      if ((sc <= 0) != (sn <= 0)) {
        // The signs differ here, so the divisor is not zero. Distances of -1 and 3 give t = 0.25,
        // a quarter of the way from cur to next, where the distance is 0.
        const LookVertex v = mix(g.vertices[cur], g.vertices[next], sc / (sc - sn));
        g.vertices.push_back(v);
        poly[count++] = static_cast<int>(g.vertices.size()) - 1;
      }
    }
    // Fans out from the first corner: three corners give one triangle, four give two, in the
    // original winding.
    for (int k = 1; k + 1 < count; ++k) kept.insert(kept.end(), {poly[0], poly[k], poly[k + 1]});
  }
  g.indices.swap(kept);
}

}  // namespace sledrun
