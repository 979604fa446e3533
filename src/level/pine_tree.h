// PineTree: a pine of the scenery; it puts a snow drift at its own foot once it is in the world.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene.h"

namespace sledrun {

class Material;

class PineTree : public Component {
 public:
  std::vector<Template> snowDrifts;        // one is picked for the tree
  Ref<Object> snowDriftPlacer;             // marks where the drift sits in the tree's frame
  std::shared_ptr<Material> snowMaterial;  // the drift takes the snow of the strip the tree stands on

  // After the build, so these draws are not part of the level's seeded sequence.
  void Start() override;
};

}  // namespace sledrun
