// SunFlare: the sun or the moon of the palette in force, and the glare over it that keeps its size on
// screen at every zoom and dims while something solid is in front of the body.
#pragma once

#include <memory>

#include "core/sun_type.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"

namespace sledrun {

class Material;

class SunFlare : public Component {
 public:
  SunType sunType = SunType::None;
  Ref<Object> sunQuad;
  Ref<Object> moonQuad;
  Ref<Object> sunFlare;  // the glare
  std::shared_ptr<Material> mat_sunFlare;
  float brightness = 0;  // fades in from the scene's start

  // Shows the body of sunType (or none) at once; the palette loader calls it after placing the anchor.
  void Init();
  void Update() override;

 private:
  void ApplyVisibility();
};

}  // namespace sledrun
