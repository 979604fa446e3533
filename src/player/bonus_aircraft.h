// BonusAircraft: the plane pickup. The rider passing through it in a running game turns the sled into a
// plane (the first time also bringing up the plane tooltip); it swells and fades out like a coin.
#pragma once

#include <optional>

#include "platform/engine/component.h"
#include "platform/engine/drawable.h"
#include "platform/engine/property_block.h"
#include "platform/engine/ref.h"
#include "platform/engine/sequence.h"
#include "util/vec.h"

namespace sledrun {

class Collider;

class BonusAircraft : public Component {
 public:
  Ref<Drawable> coinRenderer;  // the pickup's image; set by the scene author
  bool taken = false;

  void OnTriggerEnter(Collider& other) override;
  Sequence AnimAndDestroy();

 private:
  std::optional<PropertyBlock> propertyBlock_;
  Rgba coinColor_;
};

}  // namespace sledrun
