// What the level's placement writes into a coin and a bird as it places them. The pickups and creatures
// carry these records, so the level floor sets them without seeing the player floor.
#pragma once

namespace sledrun {

// A coin's slot in the level's coinsArray.
struct CoinSlot {
  int id = 0;
};

// A bird's flight height above the road line y = x * slope.
struct FlightHeight {
  float height = 0;
};

}  // namespace sledrun
