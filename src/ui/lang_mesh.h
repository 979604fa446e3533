// LangMesh: lettering drawn as geometry in two languages; the device's language picks the mesh once, when
// the component is created.
#pragma once

#include <memory>

#include "platform/engine/component.h"

namespace sledrun {

class Mesh;

class LangMesh : public Component {
 public:
  std::shared_ptr<Mesh> engMesh;
  std::shared_ptr<Mesh> rusMesh;

  void Awake() override;
};

}  // namespace sledrun
