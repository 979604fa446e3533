// The drift at a pine's foot.
#include "level/pine_tree.h"

#include "platform/engine/drawable.h"
#include "util/check.h"
#include "util/extension_method.h"

namespace sledrun {

void PineTree::Start() {
  if (snowDrifts.empty()) return;
  SLEDRUN_CHECK(snowDriftPlacer, "a pine with drifts marks where they go");
  Object* drift = scene().Instantiate(ExtensionMethod::GetRandom(scene().random(), snowDrifts), Vec3{}, 0.0f);
  // Parented first, because the position and unit scale below are local: the drift then sits at
  // the marker and grows with the pine's own scale.
  drift->SetParent(&gameObject(), false);
  drift->SetLocalPosition(snowDriftPlacer->localPosition());
  drift->SetLocalScale({1, 1, 1});
  // Only one drawable takes the snow, and an unset snowMaterial would clear its own.
  if (Drawable* r = drift->GetComponentInChildren<Drawable>(true)) r->sharedMaterial = snowMaterial;
}

}  // namespace sledrun
