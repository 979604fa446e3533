// The world box of a mesh renderer: the mesh's local box carried through the object's world matrix.
#include "platform/engine/mesh_renderer.h"

#include "platform/engine/object.h"

namespace sledrun {

Bounds MeshRenderer::bounds() const {
  const Affine& m = gameObject().WorldMatrix();
  if (!mesh || mesh->vertices.empty()) return {m.Apply({}), {}};
  const Bounds local = mesh->bounds();
  const Vec3 lo = local.min(), hi = local.max();
  Bounds out{m.Apply(lo), {}};
  for (int i = 1; i < 8; ++i)
    out.Encapsulate(m.Apply({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z}));
  return out;
}

}  // namespace sledrun
