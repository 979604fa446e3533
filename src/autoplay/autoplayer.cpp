// The autoplayer's judgement. Its distances are what a player learns by riding: how far ahead of a
// stone to jump at a speed, how close to a gap's edge, how much air a flip needs.
#include "autoplay/autoplayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sledrun {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
// The rider's centre rides kRideHeight over the road (measured square to it); this much higher is in the air.
constexpr float kGroundedSlack = 0.4f;
// A stone is jumped this many seconds before the sled reaches it, plus this many units: early enough
// to pass over it with room, late enough that more of the road past it has come into view and the
// flight reaches further past it.
constexpr float kObstacleLeadTime = 0.30f;
constexpr float kObstacleLeadDistance = 1.2f;
// A stone is jumped no later than this (the sled must rise over it before it arrives).
constexpr float kObstacleMinTime = 0.2f;
constexpr float kObstacleMinDistance = 1.5f;
// A low obstacle (a stone, a branch) is jumped this long before the last moment a jump still clears
// it: later than the usual lead, so the flight reaches further past it, with room for the road
// falling away under the sled first. An upright one (a stump, a hedgehog) keeps the usual lead.
constexpr float kLowObstacleMargin = 0.2f;
// A landing needs this much road clear of obstacles after it.
constexpr float kClearAfterLanding = 6.0f;
// A jump's upward speed, the longest flight a landing is looked for in, and how long after take-off
// the sled is surely clear of the road it left.
constexpr float kJumpSpeed = 8.14f;
constexpr float kLongestFlight = 4;
constexpr float kLiftOff = 0.1f;
// An early jump over a stone, for a gap this close behind it, is made up to this far ahead of it, if
// the flight is seen to clear the stone's height (with room for the sled's length) and land on road.
constexpr float kGapBehindStone = 25;
constexpr float kObstacleEarlyTime = 0.85f;
constexpr float kObstacleEarlyDistance = 1.2f;
// An obstacle drawn without an outline is judged this tall; a flight passes this far over a top.
constexpr float kObstacleHeight = 1.8f;
constexpr float kClearance = 0.1f;
// The early jump is also made over an obstacle this close past where the sled last came down, and over
// the first of a ride: hazards come close together there, and the sooner the sled is down the more
// road it has for the next. A farther one is jumped at the usual moment, whose longer flight also
// carries over what may lie just past it, out of sight. A jump this soon after touching down would
// carry the landing's spin, so the early one waits for the sled to settle.
constexpr float kEarlyAfterLanding = 33;
constexpr float kSettleTime = 0.15f;
// A take-off is planned over the visible road once an obstacle or a gap is this many seconds away:
// each point from here to the last moment is tried, a unit apart, with the flight seen from the
// second frame on at this rate, and the good one nearest the usual moment is taken.
constexpr float kPlanTime = 1.0f;
constexpr float kPlanStep = 1.0f;
constexpr float kPlanDt = 1.0f / 30;
// A good landing leaves this much road, plus this share of a second at speed, before the next
// obstacle (to settle and jump it) and before the next gap; the sled's half length keeps it clear
// of an obstacle it passes over.
constexpr float kRoomAfterLanding = 2.0f;
constexpr float kRoomAfterLandingTime = 0.45f;
constexpr float kGapAfterLandingTime = 0.25f;
constexpr float kSledHalfLength = 1.0f;
// Hedgehogs walk towards the rider at this speed.
constexpr float kHedgehogWalk = 1.0f;
// Something more than this far behind the rider's centre is passed.
constexpr float kPassed = 1.0f;
// A gap is jumped this close to its edge (the sled's front is over the gap by then), and earlier by
// this share of a second at speed.
constexpr float kGapEdge = 1.3f;
constexpr float kGapLeadTime = 0.03f;
// A sled that left the road this recently may still jump, and does so for a gap this many seconds ahead.
constexpr float kJustLeft = 0.1f;
constexpr float kCrestReach = 0.7f;
// A sled whose free path rises this far over the road ahead would leave it there; a jump from a crest
// before an obstacle is made this close to that point.
constexpr float kCrestLift = 0.3f;
constexpr float kCrestNear = 1.5f;
// No second tap this soon after one: the first is still taking effect.
constexpr float kTapPause = 0.2f;
// Controls are tapped no more often than every this many frames, as a finger moves.
constexpr int kControlPauseFrames = 30;
// The game's laws as riding shows them: the fall's acceleration, the spin's when held, the rate the
// spin dies away at when let go, and the height of the rider's centre over the road it rides on.
constexpr float kGravity = 13.73f;
constexpr float kHoldSpin = 340;
constexpr float kSpinDamping = 2;
constexpr float kRideHeight = 0.5f;
constexpr float kRad2Deg = 57.29578f;
// Under a gap the road is out of sight: it is at least this far down.
constexpr float kUnseenHeight = 10;
// A landing this far from the road's angle either way is safe; a worse one is mended by spinning on
// while this much air time is left.
constexpr float kLandingTolerance = 30;
constexpr float kMendTime = 0.1f;
constexpr int kMendSteps = 24;
// A flip needs this much air time and a whole turn with this much to spare; it is let go when its
// landing is in reach, or this close to the ground whatever the angle.
constexpr float kFlipMinTime = 1.8f;
constexpr float kFlipMargin = 60;
constexpr float kFlipAbortTime = 0.1f;
// A tap this long before touching down still jumps when the sled lands (the game's jump window).
constexpr float kReboundTime = 0.1f;

float Wrap180(float a) {
  a = std::fmod(a + 180, 360);
  if (a < 0) a += 360;
  return a - 180;
}
// The plane cruises this high over the road, climbs over birds coming within this many seconds and
// this close in height, and goes down to land when its gauge is this low.
constexpr float kCruiseHeight = 5.0f;
constexpr float kBirdLeadTime = 1.5f;
constexpr float kBirdClearance = 2.5f;
constexpr float kLandingFuel = 0.12f;
// It flies towards coins no more than this high over the road.
constexpr float kCoinReach = 12.0f;

bool IsObstacle(ScreenView::ThingKind k) {
  using K = ScreenView::ThingKind;
  return k == K::Stone || k == K::Branch || k == K::Stump || k == K::Hedgehog;
}

// The first x ahead of from where the view shows no road to ride on; infinity when the road runs to
// the screen's edge.
float GapAhead(const ScreenView& view, float from) {
  for (const ScreenView::RoadSample& s : view.road)
    if (s.x > from && !s.road) return s.x;
  return kInf;
}

// The distance to the nearest obstacle not yet passed; infinity when none is in view.
float ObstacleAhead(const ScreenView& view, float from) {
  float best = kInf;
  for (const ScreenView::Thing& t : view.things)
    if (IsObstacle(t.kind) && t.position.x > from - kPassed) best = std::min(best, t.position.x - from);
  return best;
}

// Where an obstacle will be when the sled reaches it: a hedgehog keeps walking towards the rider.
float MeetX(const ScreenView::Thing& t, const ScreenView::Rider& r) {
  if (t.kind != ScreenView::ThingKind::Hedgehog) return t.position.x;
  const float vx = std::max(r.velocity.x, 1.0f);
  return r.position.x + (t.position.x - r.position.x) * vx / (vx + kHedgehogWalk);
}

// The height a flight must pass over an obstacle at, and how far either side of it: its drawn outline
// (one drawn without one is judged a tall one) and the sled's own half length.
float TopOf(const ScreenView::Thing& t) { return t.position.y + (t.height > 0 ? t.height : kObstacleHeight); }
float ReachOf(const ScreenView::Thing& t) { return t.halfWidth + kSledHalfLength; }
// A stump or a hedgehog stands upright; a stone is rounded and a branch lies on the road.
bool Upright(const ScreenView::Thing& t) {
  return t.kind == ScreenView::ThingKind::Stump || t.kind == ScreenView::ThingKind::Hedgehog;
}

// The nearest obstacle not yet passed, where the sled will meet it; null when none is in view.
const ScreenView::Thing* NextObstacle(const ScreenView& view, const ScreenView::Rider& r) {
  const ScreenView::Thing* best = nullptr;
  for (const ScreenView::Thing& t : view.things)
    if (IsObstacle(t.kind) && t.position.x > r.position.x - kPassed && (!best || MeetX(t, r) < MeetX(*best, r))) best = &t;
  return best;
}

}  // namespace

bool RoadHeightAt(const ScreenView& view, float x, float& y) {
  if (view.road.size() < 2) return false;
  const float step = view.road[1].x - view.road[0].x;
  if (step <= 0) return false;
  const float at = (x - view.road.front().x) / step;
  if (at < 0 || at > static_cast<float>(view.road.size() - 1)) return false;
  const size_t i = std::min(static_cast<size_t>(at), view.road.size() - 2);
  const ScreenView::RoadSample& a = view.road[i];
  const ScreenView::RoadSample& b = view.road[i + 1];
  if (!a.road && !b.road) return false;
  if (!a.road || !b.road) {
    y = a.road ? a.y : b.y;
    return true;
  }
  y = a.y + (b.y - a.y) * (at - static_cast<float>(i));
  return true;
}

Autoplayer::Press Autoplayer::Decide(const ScreenView& view) {
  ++frames_;
  // Between rides: the controls a player taps, the most pressing first.
  for (const char* name : {"btn_CloseTooltip", "btn_RewardedSecondChance", "btn_TapToContinue", "btn_TapToStart"}) {
    if (!view.HasControl(name)) continue;
    if (frames_ - lastControlFrame_ < kControlPauseFrames) return {};
    lastControlFrame_ = frames_;
    Press p;
    p.control = name;
    return p;
  }
  if (view.paused || !view.rider.present) {
    airborne_ = flipping_ = false;
    if (!view.rider.present) landed_ = false;
    return {};
  }
  return view.rider.plane ? Fly(view) : Ride(view);
}

Autoplayer::Press Autoplayer::Ride(const ScreenView& view) {
  const ScreenView::Rider& r = view.rider;
  float ground = 0;
  const bool overRoad = RoadHeightAt(view, r.position.x, ground);
  const float height = overRoad ? r.position.y - ground : kInf;
  // On a slope the centre stands higher over the road straight below it.
  float y0 = 0, y1 = 0;
  const float slope = RoadHeightAt(view, r.position.x - 1, y0) && RoadHeightAt(view, r.position.x + 1, y1) ? (y1 - y0) / 2 : 0;
  const bool grounded = height < kRideHeight * std::sqrt(1 + slope * slope) + kGroundedSlack;
  if (grounded) {
    if (airborne_) {
      landedAt_ = view.time;
      landedX_ = r.position.x;
      landed_ = true;
    }
    lastGrounded_ = view.time;
    airborne_ = flipping_ = false;
  } else if (!airborne_) {
    airborne_ = true;
  }

  // How fast the rider turns, as a player sees it turn from one frame to the next.
  if (view.time > lastTime_) spin_ = (r.angle - lastAngle_) / (view.time - lastTime_);
  lastAngle_ = r.angle;
  lastTime_ = view.time;

  Press p;
  const float vx = std::max(r.velocity.x, 1.0f);
  const bool rested = view.time - lastTapTime_ > kTapPause;
  // The road bends down before a gap and the sled leaves it early: the game still takes a jump just
  // after the sled has left the road, and a gap this near is jumped then.
  const float gapNow = GapAhead(view, r.position.x) - r.position.x;
  if (!grounded && rested && view.time - lastGrounded_ < kJustLeft && !jumped_ && gapNow < vx * kCrestReach) {
    p.tap = true;
    lastTapTime_ = view.time;
    jumped_ = true;
    return p;
  }
  if (grounded) jumped_ = false;
  if (grounded && rested && gapNow < vx * kCrestReach && LeavesRoadBefore(view, r, r.position.x + gapNow) &&
      ClearsGap(view, r, r.position.x + gapNow)) {
    // The road falls away before the gap faster than the sled falls: it would leave the road on the
    // crest and drop into the gap, so it jumps while the road is still under it.
    p.tap = true;
    jumped_ = true;
    lastTapTime_ = view.time;
    return p;
  }
  if (grounded && rested) {
    // The road bends down before an obstacle: leaving it on the crest, the sled would come down too
    // close to the obstacle for a jump from there to clear it, so it jumps on the crest if that does.
    const ScreenView::Thing* next = NextObstacle(view, r);
    if (next) {
      const float lastAt = MeetX(*next, r) - ReachOf(*next);
      if (WhereLeavesRoad(view, r, lastAt) - r.position.x < kCrestNear && !ReboundClears(view, r, *next) &&
          ClearsObstacle(view, r, *next)) {
        p.tap = true;
        jumped_ = true;
        lastTapTime_ = view.time;
        return p;
      }
    }
  }
  if (grounded && rested) {
    switch (PlanTakeOff(view, r)) {
      case Plan::Now:
        p.tap = true;
        jumped_ = true;
        lastTapTime_ = view.time;
        return p;
      case Plan::Wait: return p;
      case Plan::None: break;
    }
    const float gap = gapNow;
    const float obstacle = ObstacleAhead(view, r.position.x);
    // A stone is jumped early enough to clear it, and as early as its landing allows: the first
    // moment in its window whose flight comes down on road, else the last moment.
    const bool stoneInWindow = obstacle < kObstacleLeadDistance + vx * kObstacleLeadTime;
    const bool stoneLast = obstacle < kObstacleMinDistance + vx * kObstacleMinTime;
    // With a gap close behind the stone, the usual jump comes down in it: an early jump over the stone
    // that is seen to land short of the gap, with a jump of its own at the edge to follow. Soon after a
    // landing, an early jump that clears the stone, wherever out of sight it lands.
    const bool gapBehind = gap > obstacle && gap < obstacle + kGapBehindStone;
    const bool afterLanding = !landed_ || r.position.x + obstacle - landedX_ < kEarlyAfterLanding;
    const bool settled = view.time - landedAt_ > kSettleTime;
    const ScreenView::Thing* next = NextObstacle(view, r);
    const bool stoneEarly = next && settled && (gapBehind || afterLanding) &&
                            obstacle < kObstacleEarlyDistance + vx * kObstacleEarlyTime &&
                            LandsOnRoad(view, r, !gapBehind) && ClearsObstacle(view, r, *next);
    // A low obstacle is jumped by its own size, a little before the last moment a jump still clears it.
    const bool low = next && !Upright(*next);
    ScreenView::Rider later = r;
    later.position += r.velocity * kLowObstacleMargin;
    const bool lowLast = low && stoneInWindow && !ClearsObstacle(view, later, *next);
    const bool usual = !low && stoneInWindow && LandsOnRoad(view, r);
    if (gap < kGapEdge + vx * kGapLeadTime || stoneLast || stoneEarly || usual || lowLast) {
      p.tap = true;
      jumped_ = true;
      lastTapTime_ = view.time;
      return p;
    }
  }

  if (airborne_) {
    p.hold = Attitude(view, height);
    // Landing just short of an obstacle: a tap in the last moment jumps again on touching down.
    const float obstacle = ObstacleAhead(view, r.position.x);
    if (rested && landingIn_ < kReboundTime && obstacle < kObstacleLeadDistance + vx * (kObstacleLeadTime + landingIn_)) {
      p.tap = true;
      p.hold = false;
      lastTapTime_ = view.time;
    }
  }
  return p;
}

namespace {

// The flight of a jump made now, a step at a time, until step says to stop.
template <class Step>
void Fly(const ScreenView::Rider& r, Step step) {
  Vec2 p = r.position;
  Vec2 v = r.velocity;
  v.y = (v.y < 0 ? 0 : v.y) + kJumpSpeed;
  constexpr float dt = 1.0f / 60;
  for (float t = 0; t < kLongestFlight; t += dt) {
    p += v * dt;
    v.y -= kGravity * dt;
    if (!step(t, p)) return;
  }
}

}  // namespace

namespace {

// The flight of a jump from p at v, judged at the planner's coarser rate: whether it passes over every
// obstacle with room, comes down on road, and leaves room after the landing for what comes next.
enum class Flight { Bad, Unseen, Good };
Flight JudgeFlight(const ScreenView& view, const ScreenView::Rider& r, Vec2 p, Vec2 v) {
  v.y = (v.y < 0 ? 0 : v.y) + kJumpSpeed;
  const float room = kRoomAfterLanding + std::max(v.x, 1.0f) * kRoomAfterLandingTime;
  const float gapRoom = std::max(v.x, 1.0f) * kGapAfterLandingTime;
  for (float t = 0; t < kLongestFlight; t += kPlanDt) {
    p += v * kPlanDt;
    v.y -= kGravity * kPlanDt;
    if (p.x > view.viewMax.x) return Flight::Unseen;  // beyond the screen: a player's guess
    for (const ScreenView::Thing& thing : view.things)
      if (IsObstacle(thing.kind) && std::fabs(MeetX(thing, r) - p.x) < ReachOf(thing) &&
          p.y - kRideHeight < TopOf(thing) + kClearance)
        return Flight::Bad;
    if (t < kLiftOff) continue;
    float ground = 0;
    if (!RoadHeightAt(view, p.x, ground)) {
      if (p.y < view.viewMin.y) return Flight::Bad;
      continue;
    }
    if (p.y - kRideHeight > ground) continue;
    for (const ScreenView::Thing& thing : view.things) {
      if (!IsObstacle(thing.kind)) continue;
      const float x = MeetX(thing, r);
      if (x > p.x - kPassed && x < p.x + room) return Flight::Bad;
    }
    return GapAhead(view, p.x) - p.x > gapRoom ? Flight::Good : Flight::Bad;
  }
  return Flight::Bad;
}

}  // namespace

Autoplayer::Plan Autoplayer::PlanTakeOff(const ScreenView& view, const ScreenView::Rider& r) const {
  const float vx = std::max(r.velocity.x, 1.0f);
  // The nearest thing to jump: an obstacle (where it will be) or a gap's edge.
  float obstacle = kInf;
  for (const ScreenView::Thing& t : view.things)
    if (IsObstacle(t.kind) && t.position.x > r.position.x) obstacle = std::min(obstacle, MeetX(t, r) - r.position.x);
  const float gap = GapAhead(view, r.position.x) - r.position.x;
  float usual = 0, latest = 0;
  if (obstacle < gap) {
    usual = obstacle - (kObstacleLeadDistance + vx * kObstacleLeadTime);
    latest = obstacle - (kObstacleMinDistance + vx * kObstacleMinTime);
  } else if (std::isfinite(gap)) {
    usual = gap - (kGapEdge + vx * kGapLeadTime);
    latest = gap - kRideHeight;
  } else {
    return Plan::None;
  }
  if (std::min(obstacle, gap) > vx * kPlanTime || latest < 0) return Plan::None;
  // Only a landing seen to be good is planned for (a flight beyond the screen is left to the usual
  // rules); among those, the take-off nearest the usual moment.
  float best = kInf;
  for (float d = 0; d <= latest; d += kPlanStep) {
    Vec2 p = r.position, v = r.velocity;
    if (d > 0) {
      // Riding on to there: on the road at its slope, at today's speed.
      float y = 0, y0 = 0, y1 = 0;
      const float x = r.position.x + d;
      if (!RoadHeightAt(view, x, y) || !RoadHeightAt(view, x - 0.5f, y0) || !RoadHeightAt(view, x + 0.5f, y1)) break;
      const float slope = y1 - y0;
      p = {x, y + kRideHeight * std::sqrt(1 + slope * slope)};
      v = Vec2{vx, vx * slope} * (r.velocity.Length() / (vx * std::sqrt(1 + slope * slope)));
    }
    const Flight f = JudgeFlight(view, r, p, v);
    if (f == Flight::Good && std::fabs(d - usual) < std::fabs(best - usual)) best = d;
  }
  if (!std::isfinite(best)) return Plan::None;
  return best < kPlanStep ? Plan::Now : Plan::Wait;
}

float WhereLeavesRoad(const ScreenView& view, const ScreenView::Rider& r, float before) {
  Vec2 p = r.position, v = r.velocity;
  constexpr float dt = 1.0f / 60;
  for (float t = 0; t < kLongestFlight && p.x < before; t += dt) {
    p += v * dt;
    v.y -= kGravity * dt;
    float ground = 0;
    if (!RoadHeightAt(view, p.x, ground)) return kInf;
    if (p.y - kRideHeight > ground + kCrestLift) return p.x;
  }
  return kInf;
}

namespace {

// Whether a jump now is over the obstacle's top, with room, everywhere within reach of where the
// sled meets it.
bool PassesOver(const ScreenView& view, const ScreenView::Rider& r, const ScreenView::Thing& obstacle, float reach) {
  const float x = MeetX(obstacle, r), top = TopOf(obstacle);
  if (x - r.position.x < kSledHalfLength) return false;
  bool clears = true;
  Fly(r, [&](float, Vec2 p) {
    if (p.x > x + reach || p.x > view.viewMax.x) return false;
    if (p.x >= x - reach && p.y - kRideHeight < top + kClearance) clears = false;
    return clears;
  });
  return clears;
}

}  // namespace

bool ReboundClears(const ScreenView& view, const ScreenView::Rider& r, const ScreenView::Thing& obstacle) {
  // The free flight off the road, to where it comes down on road again in view.
  Vec2 p = r.position, v = r.velocity;
  constexpr float dt = 1.0f / 60;
  bool left = false;
  for (float t = 0; t < kLongestFlight; t += dt) {
    p += v * dt;
    v.y -= kGravity * dt;
    float ground = 0;
    if (!RoadHeightAt(view, p.x, ground)) return true;  // down out of sight: no worse than today
    if (p.y - kRideHeight > ground + kCrestLift) left = true;
    if (left && p.y - kRideHeight <= ground) {
      ScreenView::Rider down = r;
      down.position = {p.x, ground + kRideHeight};
      down.velocity = v;
      // Riding into the flank of a rounded stone or a lying branch lifts the sled over it: over its top
      // is enough. An upright one must be cleared whole.
      return PassesOver(view, down, obstacle, Upright(obstacle) ? obstacle.halfWidth : 0);
    }
  }
  return true;
}

bool LeavesRoadBefore(const ScreenView& view, const ScreenView::Rider& r, float gapX) {
  return std::isfinite(WhereLeavesRoad(view, r, gapX));
}

bool ClearsGap(const ScreenView& view, const ScreenView::Rider& r, float gapX) {
  bool clears = false;
  Fly(r, [&](float t, Vec2 p) {
    if (p.x > view.viewMax.x) {
      clears = true;
      return false;
    }
    float ground = 0;
    if (t < kLiftOff || !RoadHeightAt(view, p.x, ground)) return p.y >= view.viewMin.y;
    if (p.y - kRideHeight > ground) return true;
    clears = p.x > gapX;
    return false;
  });
  return clears;
}

bool ClearsObstacle(const ScreenView& view, const ScreenView::Rider& r, const ScreenView::Thing& obstacle) {
  return PassesOver(view, r, obstacle, ReachOf(obstacle));
}

bool LandsOnRoad(const ScreenView& view, const ScreenView::Rider& r, bool offScreenIsSafe) {
  bool good = false;
  Fly(r, [&](float t, Vec2 p) {
    if (p.x > view.viewMax.x) {
      good = offScreenIsSafe;
      return false;
    }
    if (t < kLiftOff) return true;
    float ground = 0;
    if (!RoadHeightAt(view, p.x, ground)) return p.y >= view.viewMin.y;  // over a gap: on until below sight
    if (p.y - kRideHeight > ground) return true;
    // Down on road, and not just short of an obstacle.
    good = true;
    for (const ScreenView::Thing& thing : view.things)
      if (IsObstacle(thing.kind) && thing.position.x > p.x - kPassed && thing.position.x < p.x + kClearAfterLanding)
        good = false;
    return false;
  });
  return good;
}

bool Autoplayer::Attitude(const ScreenView& view, float height) {
  const ScreenView::Rider& r = view.rider;
  // The road's slope under the rider, from the samples either side; the landing is on it.
  float y0 = 0, y1 = 0;
  const float x = r.position.x;
  const bool seen = RoadHeightAt(view, x - 1, y0) && RoadHeightAt(view, x + 1, y1);
  const float slope = seen ? (y1 - y0) / 2 : 0;
  const float groundAngle = std::atan(slope) * kRad2Deg;
  // Over a gap the road below is out of sight, and so is the landing's time: no flip is begun there.
  const bool roadBelowSeen = std::isfinite(height);
  if (!roadBelowSeen) height = kUnseenHeight;
  // Seconds until the sled meets that slope: the height over it shrinks by the fall and by the
  // road's own descent at the rider's speed.
  const float closing = r.velocity.y - slope * r.velocity.x;
  const float above = height - kRideHeight;
  const float disc = closing * closing + 2 * kGravity * std::max(above, 0.0f);
  const float t = (closing + std::sqrt(disc)) / kGravity;
  landingIn_ = t;
  // The angle it lands at if let go now: the spin dies away at the game's damping.
  const float letGo = r.angle + spin_ * (1 - std::exp(-kSpinDamping * t)) / kSpinDamping;
  const float err = Wrap180(letGo - groundAngle);
  if (flipping_) {
    if (letGo >= flipTarget_ - kLandingTolerance || t < kFlipAbortTime) flipping_ = false;
    return flipping_;
  }
  // A bad landing angle is mended by holding for a while and then letting go. Holding turns the sled
  // backwards, but it also stops the spin dying away, so a fast forward spin turns further while held:
  // the hold that lands it nearest the road's angle, whichever way round, is the one taken.
  if (std::fabs(err) > kLandingTolerance) {
    if (t < kMendTime) return false;
    float bestHold = 0, bestErr = std::fabs(err);
    for (int i = 1; i <= kMendSteps; ++i) {
      const float h = t * static_cast<float>(i) / kMendSteps;
      const float spun = spin_ + kHoldSpin * h;
      const float a = r.angle + spin_ * h + 0.5f * kHoldSpin * h * h +
                      spun * (1 - std::exp(-kSpinDamping * (t - h))) / kSpinDamping;
      const float e = std::fabs(Wrap180(a - groundAngle));
      if (e < bestErr - 1) {
        bestErr = e;
        bestHold = h;
      }
    }
    return bestHold > 0;
  }
  // With air to spare for a whole turn more, a flip.
  const float turn = spin_ * t + 0.5f * kHoldSpin * t * t;
  if (roadBelowSeen && t > kFlipMinTime && turn > 360 + kFlipMargin) {
    flipping_ = true;
    flipTarget_ = letGo + 360;
  }
  return flipping_;
}

Autoplayer::Press Autoplayer::Fly(const ScreenView& view) {
  const ScreenView::Rider& r = view.rider;
  float ground = 0;
  const bool overRoad = RoadHeightAt(view, r.position.x, ground);
  const float height = overRoad ? r.position.y - ground : kInf;
  const float vx = std::max(r.velocity.x, 1.0f);
  flipping_ = false;

  float target = kCruiseHeight;
  // A coin ahead within reach draws the plane to its height.
  float nearest = kInf;
  for (const ScreenView::Thing& t : view.things) {
    if (t.kind != ScreenView::ThingKind::Coin || t.position.x < r.position.x + 1) continue;
    float under = 0;
    if (!RoadHeightAt(view, t.position.x, under) || t.position.y - under > kCoinReach) continue;
    if (t.position.x - r.position.x < nearest) {
      nearest = t.position.x - r.position.x;
      target = std::max(kCruiseHeight * 0.5f, t.position.y - under);
    }
  }
  Press p;
  p.hold = !overRoad || height < target || r.velocity.y < -4;
  // A bird coming at the plane: over it, or under it when it flies higher.
  for (const ScreenView::Thing& t : view.things) {
    if (t.kind != ScreenView::ThingKind::Bird) continue;
    const float ahead = t.position.x - r.position.x;
    if (ahead < -1 || ahead > vx * kBirdLeadTime || std::fabs(t.position.y - r.position.y) > kBirdClearance) continue;
    p.hold = t.position.y <= r.position.y || height < kCruiseHeight * 0.5f;
  }
  if (r.fuel < kLandingFuel && overRoad) p.hold = height < 1.5f && r.velocity.y < -3;
  return p;
}

}  // namespace sledrun
