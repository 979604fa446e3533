// Autoplayer: a player in code. Each frame it is shown the ScreenView, and only that, and answers
// with what a finger would do: hold the button or not, tap it once, or tap a control on screen. It
// rides as a careful player does: it jumps stones and gaps, flips only with air to spare, keeps the
// plane clear of the road and of birds, and takes the second chance it is offered.
#pragma once

#include <string_view>

#include "autoplay/screen_view.h"

namespace sledrun {

class Autoplayer {
 public:
  struct Press {
    bool tap = false;     // a press and release within this frame (a jump)
    bool hold = false;    // the button is down after this frame (a spin, a climb)
    std::string_view control;  // tap this control instead (one of the view's names); empty: none
  };

  Press Decide(const ScreenView& view);

 private:
  enum class Plan { Now, Wait, None };
  Press Ride(const ScreenView& view);
  // The take-off for the next obstacle or gap, chosen over the road in view so that the landing
  // comes down on road with room before whatever follows; None when no take-off is seen to do so.
  Plan PlanTakeOff(const ScreenView& view, const ScreenView::Rider& r) const;
  Press Fly(const ScreenView& view);
  // Whether to hold in the air: to mend a landing angle, or to flip with air to spare.
  bool Attitude(const ScreenView& view, float height);

  // What it remembers of earlier frames, as a player would.
  bool airborne_ = false;
  bool flipping_ = false;
  float flipTarget_ = 0;
  float landingIn_ = 1;  // seconds to touching down, as last judged
  float lastGrounded_ = -1;
  // Where and when the sled last came down from the air in this ride, if it has.
  bool landed_ = false;
  float landedAt_ = -1, landedX_ = 0;
  bool jumped_ = false;  // a jump was made since the sled last rode on the road
  float lastAngle_ = 0, lastTime_ = -1, spin_ = 0;
  float lastTapTime_ = -1;
  long long frames_ = 0;
  long long lastControlFrame_ = -1000;
};

// Where the road seen is under x, or false where the view shows none (a gap, a cliff, off screen).
bool RoadHeightAt(const ScreenView& view, float x, float& y);
// Whether a jump now would come down on road with no obstacle just past the landing, as far as the
// screen shows (with offScreenIsSafe, a flight that leaves the screen counts as landing well).
bool LandsOnRoad(const ScreenView& view, const ScreenView::Rider& rider, bool offScreenIsSafe = true);
// Where the sled, not jumping, would leave the road short of x; infinity where it keeps to it.
float WhereLeavesRoad(const ScreenView& view, const ScreenView::Rider& rider, float before);
// Whether the sled, not jumping, would leave the road before reaching a gap starting at gapX (a crest).
bool LeavesRoadBefore(const ScreenView& view, const ScreenView::Rider& rider, float gapX);
// Whether a jump now comes down on road past gapX, or beyond the screen.
bool ClearsGap(const ScreenView& view, const ScreenView::Rider& rider, float gapX);
// Whether a jump now passes over the obstacle, where the sled meets it, with room for the sled.
bool ClearsObstacle(const ScreenView& view, const ScreenView::Rider& rider, const ScreenView::Thing& obstacle);
// Whether, riding off the crest ahead without a jump, a jump where the sled comes down clears the obstacle.
bool ReboundClears(const ScreenView& view, const ScreenView::Rider& rider, const ScreenView::Thing& obstacle);

}  // namespace sledrun
