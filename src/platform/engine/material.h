// Material: a kind of look plus named parameters, shared by every renderer that uses it and recoloured
// in place (std::shared_ptr<Material>).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/draw_list.h"
#include "platform/engine/property_block.h"

namespace sledrun {

class Texture;

// What each kind reads (every colour multiplies the mesh's vertex colours and, for sprites, the
// sprite's colour; every kind multiplies by "_AmbientColor" when set and hides the side of "_Plane"
// its normal points to when that vector is set):
enum class MaterialKind {
  Solid,             // "_Color" (× "_ColorGrad" when set); "_MainTex" when the mesh has uv
  VerticalGradient,  // "_Color" (or "_ColorGrad1") at the mesh's top, "_Color2" (or "_ColorGrad2") at its
                     // bottom; "_Fade" is the opacity (1 when unset); with "_Fog" set, the gradient is
                     // mixed over the vertex colours by that share instead of multiplying them
  Road,              // a ribbon coloured from geometry: "_ColorGrad1" on a lip "_LipDepth" deep (0.35)
                     // below the top edge, fading to "_ColorGrad2" by "_FadeDepth" (4) below it
  SnowCapped,        // "_Color" base, "_SnowColor" on upward-facing parts (by normal, else the top
                     // "_SnowLine" fraction of the mesh, 0.3)
  Sprite,            // "_MainTex" (or the sprite's texture) × "_Color" (× "_CoinColor" when set)
  Flare,             // as Sprite, added to what is behind it, scaled by "_Brightness" (1 when unset)
  RingFill,          // a ring in the renderer's box: the first "_Fade" (or "_Fill") of it clockwise from
                     // the top in "_ColorFill" (or "_Color"), the rest in "_Color2" (unset: not drawn);
                     // "_Thickness" is the ring's width as a fraction of its radius (0.25)
  BarFill,           // a bar filled left to right: the first "_Fade" (or "_Fill") in "_ColorFill" (or
                     // "_Color"), the rest in "_Color2" (unset: not drawn)
  ClipPlane,         // as Solid; meant for the meshes that set "_Plane"
};

class Material {
 public:
  explicit Material(MaterialKind kind = MaterialKind::Solid, std::string name = {});

  MaterialKind kind;
  std::string name;
  BlendMode blend;  // Additive for Flare, Alpha for every other kind, unless changed

  // The main colour is "_Color"; the main texture is "_MainTex".
  Rgba color() const { return properties_.GetColor("_Color"); }
  void SetColor(Rgba c) { properties_.SetColor("_Color", c); }
  std::shared_ptr<Texture> mainTexture() const { return properties_.GetTexture("_MainTex"); }
  void SetMainTexture(std::shared_ptr<Texture> t) { properties_.SetTexture("_MainTex", std::move(t)); }

  void SetColor(std::string_view n, Rgba v) { properties_.SetColor(n, v); }
  void SetFloat(std::string_view n, float v) { properties_.SetFloat(n, v); }
  void SetVector(std::string_view n, Vec4 v) { properties_.SetVector(n, v); }
  void SetTexture(std::string_view n, std::shared_ptr<Texture> v) { properties_.SetTexture(n, std::move(v)); }
  Rgba GetColor(std::string_view n) const { return properties_.GetColor(n); }
  float GetFloat(std::string_view n) const { return properties_.GetFloat(n); }
  Vec4 GetVector(std::string_view n) const { return properties_.GetVector(n); }
  std::shared_ptr<Texture> GetTexture(std::string_view n) const { return properties_.GetTexture(n); }
  bool HasProperty(std::string_view n) const { return properties_.HasProperty(n); }

  const PropertyBlock& properties() const { return properties_; }

 private:
  PropertyBlock properties_;
};

}  // namespace sledrun
