// ScreenView: what a player sees of the game in one frame, as plain numbers. The autoplayer decides
// from this alone; it is built from the camera's visible rectangle, so nothing off screen, nothing of
// the level record and nothing of the simulation's future is in it.
#pragma once

#include <string_view>
#include <vector>

#include "util/vec.h"

namespace sledrun {

struct ScreenView {
  // One probe straight down through the visible rectangle: the first surface seen, if any.
  struct RoadSample {
    float x = 0;
    float y = 0;          // the surface's height; meaningless when !road
    bool road = false;    // a surface to ride on was seen (not a cliff's wall, not a gap's depth)
    bool cliff = false;   // the surface seen is a gap's wall
  };
  enum class ThingKind { Stone, Branch, Stump, Hedgehog, Coin, Bird, PlanePickup };
  struct Thing {
    ThingKind kind;
    Vec2 position;
    // How far its outline reaches above position and to either side of it; 0 where it has none.
    float height = 0;
    float halfWidth = 0;
  };
  struct Rider {
    bool present = false;  // false while the screen shows no rider (the crash's ragdoll is no rider)
    Vec2 position;
    Vec2 velocity;         // as the motion on screen shows it
    float angle = 0;       // degrees, counter-clockwise, not wrapped
    bool plane = false;    // the sled has become a plane
    float fuel = 0;        // the plane's gauge, 1 full to 0 empty
  };
  // A control on screen that a finger could tap.
  // Its name is one of the builder's own, which outlive every view.
  struct Control {
    std::string_view name;
    Vec2 centre;  // screen pixels, from the bottom-left corner
  };

  float time = 0;          // seconds of game time, as the game's own clock on screen runs
  Vec2 viewMin, viewMax;   // the visible rectangle in world units
  Vec2 screenPixels;       // the screen's size
  std::vector<RoadSample> road;  // left to right, evenly spaced across the rectangle
  std::vector<Thing> things;     // everything else visible, by position
  Rider rider;
  std::vector<Control> controls;
  bool paused = false;     // a screen or a tooltip has stopped the game's time

  bool Shows(Vec2 p) const { return p.x >= viewMin.x && p.x <= viewMax.x && p.y >= viewMin.y && p.y <= viewMax.y; }
  bool HasControl(std::string_view name) const;
};

inline bool ScreenView::HasControl(std::string_view name) const {
  for (const Control& c : controls)
    if (c.name == name) return true;
  return false;
}

}  // namespace sledrun
