// Random pick and interpolation over a tuned min/max pair.
#include "util/range.h"

#include "util/random.h"
#include "util/sys.h"

namespace sledrun {

float Range::GetRandom(Random& random) const { return random.Range(min, max); }

float Range::Lerp(float val) const { return Sys::Lerp(min, max, val); }

}  // namespace sledrun
