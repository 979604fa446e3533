// Clip family: the bright tunes of rewards: coins, the plane pickup, a new rider, the finish.
#pragma once

#include <cstdint>

#include "content/sounds/samples.h"

namespace sledrun::synth {

// The classic two-note coin chime (B5 then E6); callers raise its pitch along a row of coins.
Samples Coin();
// A quick rising arpeggio over an upward sweep: a power-up.
Samples Bonus();
// A short brass fanfare settling on a major chord with sparkles: something new is yours.
Samples UnlockPlayer(uint32_t seed);
// A shower of coins pouring onto a pile, framed by the coin chime.
Samples RewardedCoins(uint32_t seed);
// A victory jingle: a rising mallet run into a held major chord.
Samples Finish();

}  // namespace sledrun::synth
