// BonusCoin: a coin on the road. The rider passing through it in a running game takes it: the saved
// total grows by one at once, its sound rises a little for each coin in a quick row, and it swells and
// fades out before it removes itself.
#pragma once

#include <optional>

#include "core/placement.h"
#include "platform/engine/component.h"
#include "platform/engine/drawable.h"
#include "platform/engine/property_block.h"
#include "platform/engine/ref.h"
#include "platform/engine/sequence.h"
#include "util/vec.h"

namespace sledrun {

class Collider;
class Scene;

// Its id (CoinSlot) is its slot in the level's coinsArray; set by the coin placement.
class BonusCoin : public Component, public CoinSlot {
 public:
  // What the coins of one scene share: where the latest was taken and the pitch its sound had.
  struct Row {
    float lastPosX = 0;
    float pitch = 1;
  };
  static Row& SharedRow(const Scene& scene);

  Ref<Drawable> coinRenderer;  // the coin's image; set by the scene author
  bool taken = false;
  std::optional<PropertyBlock> propertyBlock;
  Rgba coinColor;  // written into "_CoinColor" in every frame it has changed in

  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  // The swell and fade after the coin is taken, then its removal.
  Sequence AnimAndDestroy();

 private:
  // What the renderer was last handed: hundreds of coins stand still on a level, and only this coin
  // writes its renderer's parameters.
  std::optional<Rgba> appliedColor_;
};

}  // namespace sledrun
