// The swell a taken pickup makes before it goes: three times its size within an eighth of a second,
// fading out. Coins and the plane pickup both make it; each writes it into its own look.
#pragma once

#include "util/sys.h"

namespace sledrun {

struct PickupSwell {
  static constexpr float kRate = 8;   // swells per second
  static constexpr float kScale = 3;  // its size at the end, times its own

  float scale = 1;    // times its size at the start
  float alpha = 1;    // from 1 to 0
  bool over = false;  // complete: the pickup goes at the next frame

  // The swell seconds after it began.
  static PickupSwell At(float seconds) {
    const float a = kRate * seconds;
    return {Sys::Lerp(1, kScale, a), Sys::Lerp(1, 0, a), a > 1};
  }
};

}  // namespace sledrun
