// Drawable: what mesh and sprite renderers share — a material, a per-renderer property block, world bounds,
// and the pose the renderer draws them at.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/bounds.h"
#include "platform/engine/component.h"
#include "platform/engine/material.h"
#include "platform/engine/object.h"
#include "platform/engine/property_block.h"
#include "platform/engine/ref.h"

namespace sledrun {

class MeshRenderer;
class Rigidbody;
class SpriteRenderer;

class Drawable : public Component {
 public:
  ~Drawable() override;

  // Null draws with the kind's defaults (Solid for meshes, Sprite for sprites).
  std::shared_ptr<Material> sharedMaterial;
  // Among renderers at the same depth, the larger order is drawn later (on top).
  int sortingOrder = 0;

  // The block's values override the shared material's for this renderer only (copied in).
  void SetPropertyBlock(const PropertyBlock& block) { block_ = block; }
  void GetPropertyBlock(PropertyBlock& out) const { out = block_; }
  const PropertyBlock& propertyBlock() const { return block_; }

  // The world box of what is drawn, at the object's current pose.
  virtual Bounds bounds() const = 0;
  // What kind of renderer it is, asked for every renderer of every frame (cheaper than a cast).
  virtual const MeshRenderer* AsMeshRenderer() const { return nullptr; }
  virtual const SpriteRenderer* AsSpriteRenderer() const { return nullptr; }

  // The matrix the renderer draws with: the world matrix, except that the part under a moving rigid
  // body follows the body's pose interpolated between its last two physics steps (alpha 0..1).
  Affine RenderMatrix(float alpha) const;

  // Every awake renderer of the scene, in the order they woke (the backend filters and sorts them).
  static const std::vector<Drawable*>& All(const Scene& scene);

  void Awake() override;

 private:
  PropertyBlock block_;
  const Scene* registeredIn_ = nullptr;  // the scene whose list holds this one
  // The body lookup is cached against the parent it was made under.
  mutable const Object* bodyParent_ = nullptr;
  mutable bool bodyResolved_ = false;
  mutable Ref<Rigidbody> body_;
};

}  // namespace sledrun
