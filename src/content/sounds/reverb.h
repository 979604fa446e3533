// Reverb: the forest's space around distant calls: parallel damped combs into series all-passes.
#pragma once

#include "content/sounds/samples.h"

namespace sledrun::synth {

class Reverb {
 public:
  // size 0..1 lengthens the tail; damping 0..1 dulls it (snow and trees swallow the highs).
  Reverb(float size, float damping) : size_(size), damping_(damping) {}

  // The dry sound plus wet share of its reverberation, lengthened by tailSeconds to let it ring out.
  Samples Apply(const Samples& dry, float wet, float tailSeconds) const;

 private:
  float size_;
  float damping_;
};

}  // namespace sledrun::synth
