// Sleigh: the vehicle's look. Its mesh is a blend between the sled and the plane shapes by fade, its
// propeller flickers while it is a plane, and its engine sound follows the blend.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/material.h"
#include "platform/engine/mesh.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"

namespace sledrun {

class Sleigh : public Component {
 public:
  Ref<MeshRenderer> meshFilter;  // shows the current mesh
  std::shared_ptr<Material> mat;  // receives "_Fade"
  std::shared_ptr<Mesh> mesh1;    // the sled
  std::shared_ptr<Mesh> mesh2;    // the plane: the same vertices, in the same order
  float fade = 0;                 // 0 the sled, 1 the plane
  Ref<AudioSource> aSrc;          // the engine, a looped clip
  std::vector<Ref<Object>> propeller;  // two blade images shown alternately
  std::shared_ptr<Mesh> mainMesh;
  float oldFade = 1;
  bool propellerSwitcher = false;

  void Start() override;
  void Update() override;

 private:
  void Rebuild();
};

}  // namespace sledrun
