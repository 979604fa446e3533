// MaterialLook: what each material kind makes of a renderer's geometry — the coloured (and textured)
// triangles in the renderer's local space, computed on the CPU so that any 2D backend can draw them.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/material.h"
#include "platform/engine/object.h"
#include "platform/engine/property_block.h"
#include "util/vec.h"

namespace sledrun {

class Texture;

// A renderer's parameters: its block first, then its material.
class MaterialParams {
 public:
  MaterialParams(const Material* material, const PropertyBlock* block) : material_(material), block_(block) {}

  MaterialKind kind(MaterialKind fallback) const { return material_ ? material_->kind : fallback; }
  BlendMode blend() const { return material_ ? material_->blend : BlendMode::Alpha; }
  const Rgba* FindColor(std::string_view name) const;
  const float* FindFloat(std::string_view name) const;
  const Vec4* FindVector(std::string_view name) const;
  Rgba Color(std::string_view name, Rgba fallback = {}) const;
  float Float(std::string_view name, float fallback) const;
  std::shared_ptr<Texture> TextureOf(std::string_view name) const;

 private:
  const Material* material_;
  const PropertyBlock* block_;
};

// Borrowed mesh arrays; normals, colors and uv may be null.
struct MeshView {
  const Vec3* vertices = nullptr;
  const Vec3* normals = nullptr;
  const Rgba* colors = nullptr;
  const Vec2* uv = nullptr;
  int vertexCount = 0;
  const int* triangles = nullptr;
  int indexCount = 0;
};

struct LookVertex {
  Vec3 position;  // local
  Rgba color;
  Vec2 uv;
};

struct LookGeometry {
  std::vector<LookVertex> vertices;
  std::vector<int> indices;  // three per triangle, into vertices
  std::vector<int> spareIndices;  // scratch of the clipping, kept with its room
  void Clear() {
    vertices.clear();
    indices.clear();
  }
};

class MaterialLook {
 public:
  // Appends the look of mesh under params to out. toPixels maps local space to screen pixels and
  // screen is the screen size: long ribbons skip what is off screen. Colours are not clamped.
  static void Shade(const MaterialParams& params, MaterialKind kind, const MeshView& mesh, const Affine& toPixels,
                    Vec2 screen, LookGeometry& out);
  // Cuts away the part of geometry where n·p + d > 0 for the local-space plane (n, d).
  static void Clip(LookGeometry& geometry, Vec3 n, float d);
};

}  // namespace sledrun
