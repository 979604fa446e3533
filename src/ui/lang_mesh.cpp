// Showing the mesh of the device's language.
#include "ui/lang_mesh.h"

#include "platform/engine/mesh_renderer.h"
#include "platform/engine/object.h"
#include "ui/lang.h"

namespace sledrun {

void LangMesh::Awake() {
  auto* holder = gameObject().GetComponent<MeshRenderer>();
  if (!holder) return;
  std::shared_ptr<Mesh>& chosen = Lang::UsesRussian(scene()) ? rusMesh : engMesh;
  // An unauthored wording keeps the mesh the holder has rather than blanking the lettering.
  if (chosen) holder->mesh = chosen;
}

}  // namespace sledrun
