// CountIndicator: the page dots under the rider selection. The selected rider's dot sits at the
// indicator's origin; its neighbours fade out to both sides, so at most five dots show.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace sledrun {

class Image;

class CountIndicator : public Component {
 public:
  Ref<Image> img_MainCircle;  // set by the scene author: the first dot, the others' template
  std::vector<Ref<Image>> img_Circles;  // every dot, by rider index

  // Builds count dots in a row, the main one first.
  void Init(int count);
  // Highlights dot id and slides the row so that it sits at x = 0.
  void SetNum(int id);
  // The opacity of a dot d places from the selected one.
  static float AlphaAt(int d);
};

}  // namespace sledrun
