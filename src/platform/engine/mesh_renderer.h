// MeshRenderer: draws a mesh in its object's space with a material; it is also the object's mesh holder.
#pragma once

#include <memory>

#include "platform/engine/drawable.h"
#include "platform/engine/mesh.h"

namespace sledrun {

class MeshRenderer : public Drawable {
 public:
  std::shared_ptr<Mesh> mesh;

  Bounds bounds() const override;
  const MeshRenderer* AsMeshRenderer() const override { return this; }
};

}  // namespace sledrun
