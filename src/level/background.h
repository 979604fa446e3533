// Background: the rows of hills and mountains far behind the road, on an object that follows the
// camera, and the two materials of sky and hills it owns.
#pragma once

#include <array>
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "util/range.h"
#include "util/vec.h"

namespace sledrun {

class Material;
class Parallaxer;

class Background : public Component {
 public:
  std::shared_ptr<Material> mat_BackgroundGradient;
  std::shared_ptr<Material> mat_HillsGradient;
  std::array<Ref<Parallaxer>, 3> lastElementinLayer;  // [0] near hills, [1] far hills, [2] mountains
  Range hillNear_zRange{30, 40};
  Range hillFar_zRange{50, 60};
  Range Mountain_zRange{60, 80};

  // Tints sky and hills with one main colour; for controls, nothing in the game calls it.
  void SetColor(Rgba c);
};

}  // namespace sledrun
