// The autoplayer's choices on small hand-made screens: a flat road with the rider on it and one
// thing ahead.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "autoplay/autoplayer.h"

namespace sledrun {
namespace {

// A flat road at y = 0 from x = -10 to 30, with the gap [gapFrom, gapTo) where there is no road; the
// rider riding on it at x = 0 with speed 20.
ScreenView Flat(float gapFrom = 1e9f, float gapTo = 1e9f) {
  ScreenView v;
  v.viewMin = {-10, -10};
  v.viewMax = {30, 12};
  v.screenPixels = {1280, 720};
  for (float x = -10; x <= 30; x += 0.25f) {
    ScreenView::RoadSample s;
    s.x = x;
    s.road = x < gapFrom || x >= gapTo;
    v.road.push_back(s);
  }
  v.rider.present = true;
  v.rider.position = {0, 0.5f};
  v.rider.velocity = {20, 0};
  v.time = 1;
  return v;
}

// The flat road seen from x = -60, far enough back to show where the sled came down, to right.
ScreenView FarBack(float right) {
  ScreenView v = Flat();
  v.viewMin.x = -60;
  v.viewMax.x = right;
  v.road.clear();
  for (float x = -60; x <= right; x += 0.25f) v.road.push_back({x, 0, true, false});
  return v;
}

// Lets the player see the sled come down from the air at x, a second before the view it is shown next.
void LandedAt(Autoplayer& player, ScreenView v, float x) {
  float y = 0;
  ASSERT_TRUE(RoadHeightAt(v, x, y));
  v.things.clear();
  v.rider.position = {x - 2, y + 4};
  v.time -= 1.5f;
  player.Decide(v);
  v.rider.position = {x, y + 0.5f};
  v.time += 0.5f;
  player.Decide(v);
}

struct Ahead {
  const char* name;
  ScreenView::ThingKind kind;
  float x;
  bool tap;
};

class AutoplayerOnTheRoad : public ::testing::TestWithParam<Ahead> {};

TEST_P(AutoplayerOnTheRoad, JumpsWhatIsInTheWayAtTheRightDistance) {
  ScreenView v = Flat();
  v.things.push_back({GetParam().kind, {GetParam().x, 0}});
  Autoplayer player;
  EXPECT_EQ(player.Decide(v).tap, GetParam().tap);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AutoplayerOnTheRoad,
    ::testing::Values(Ahead{"StoneFarAhead", ScreenView::ThingKind::Stone, 25, false},
                      Ahead{"StoneInReach", ScreenView::ThingKind::Stone, 6, true},
                      Ahead{"HedgehogInReach", ScreenView::ThingKind::Hedgehog, 6, true},
                      Ahead{"StonePassed", ScreenView::ThingKind::Stone, -3, false},
                      Ahead{"CoinInReach", ScreenView::ThingKind::Coin, 6, false},
                      Ahead{"BirdInReach", ScreenView::ThingKind::Bird, 6, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Autoplayer, JumpsAGapAtItsEdgeNotBefore) {
  Autoplayer far;
  EXPECT_FALSE(far.Decide(Flat(8, 20)).tap);
  Autoplayer edge;
  EXPECT_TRUE(edge.Decide(Flat(1.5f, 13.5f)).tap);
}

// Where the road falls away before a gap the sled would leave it on the crest and drop in: the jump
// is made there, while the road is still under it; on a level road it waits for the edge.
TEST(Autoplayer, JumpsFromTheCrestWhenTheRoadFallsAwayBeforeAGap) {
  for (const bool crest : {true, false}) {
    ScreenView v = Flat(8, 12);
    for (ScreenView::RoadSample& s : v.road) {
      if (crest && s.x > 3) s.y = -(s.x - 3);
      if (s.x >= 12) s.y = -9;
    }
    Autoplayer player;
    EXPECT_EQ(player.Decide(v).tap, crest) << (crest ? "crest" : "level road");
  }
}

// Soon after a landing, and on the first obstacle of a ride, a stone is jumped as early as the jump
// clears it, so the sled is down again with road to spare; one far past the last landing waits for the
// usual moment. The view runs far enough back to show where the sled came down.
TEST(Autoplayer, JumpsEarlySoonAfterALandingAndWaitsFarFromOne) {
  struct Case {
    const char* name;
    float landedAt;  // x the sled came down at; NaN: it has not been in the air this ride
    bool tap;
  };
  for (const Case c : {Case{"just landed", -5, true}, Case{"first of the ride", NAN, true}, Case{"landed long ago", -45, false}}) {
    // As on a real screen the landing lies beyond the right edge.
    ScreenView v = FarBack(20);
    v.things.push_back({ScreenView::ThingKind::Stone, {15, 0}, 1.3f, 1.1f});
    Autoplayer player;
    if (!std::isnan(c.landedAt)) {
      ScreenView air = v, down = v;
      air.rider.position = {c.landedAt - 2, 4};
      down.rider.position.x = c.landedAt;
      down.time = air.time + 0.5f;
      player.Decide(air);
      EXPECT_FALSE(player.Decide(down).tap) << c.name << ": the sled has not settled yet";
    }
    v.time += 1;
    EXPECT_EQ(player.Decide(v).tap, c.tap) << c.name;
  }
}

// Where the road falls away before a stump, the sled would leave it on the crest and come down too
// close to the stump to jump it: it jumps on the crest. On a level road it waits for the usual moment.
TEST(Autoplayer, JumpsFromTheCrestWhenItWouldComeDownJustShortOfAStump) {
  for (const bool crest : {true, false}) {
    ScreenView v = Flat();
    for (ScreenView::RoadSample& s : v.road)
      if (crest && s.x > 0.8f) s.y = -std::min(s.x - 0.8f, 6.8f) * 0.8f;
    float under = 0;
    ASSERT_TRUE(RoadHeightAt(v, 21, under));
    v.things.push_back({ScreenView::ThingKind::Stump, {21, under}, 1.5f, 0.7f});
    Autoplayer player;
    EXPECT_EQ(player.Decide(v).tap, crest) << (crest ? "crest" : "level road");
  }
}

// On a falling road a low stone is jumped by its own size, later than an upright stump standing in the
// same place, so its flight reaches further past it; both jumps clear what they jump.
TEST(Autoplayer, JumpsALowStoneLaterThanAnUprightStump) {
  constexpr float kSlope = -0.5f;
  auto tapAt = [&](ScreenView::ThingKind kind, float height, float halfWidth) {
    ScreenView v = FarBack(20);  // the landing out of sight, as on a real screen
    for (ScreenView::RoadSample& s : v.road) s.y = kSlope * s.x;
    v.rider.velocity = {23, 23 * kSlope};
    const ScreenView::Thing obstacle{kind, {12, 12 * kSlope}, height, halfWidth};
    v.things.push_back(obstacle);
    Autoplayer player;
    LandedAt(player, v, -50);  // long ago: no early jump
    for (float x = 0; x < obstacle.position.x; x += 23.0f / 120) {
      v.rider.position = {x, kSlope * x + 0.5f * std::sqrt(1 + kSlope * kSlope)};
      v.time += 1.0f / 120;
      if (player.Decide(v).tap) return std::pair{x, ClearsObstacle(v, v.rider, obstacle)};
    }
    return std::pair{NAN, false};
  };
  const auto [stone, stoneClears] = tapAt(ScreenView::ThingKind::Stone, 1.3f, 1.1f);
  const auto [stump, stumpClears] = tapAt(ScreenView::ThingKind::Stump, 1.5f, 0.7f);
  EXPECT_TRUE(stoneClears);
  EXPECT_TRUE(stumpClears);
  EXPECT_GT(stone, stump + 0.5f);
}

TEST(Autoplayer, DoesNotTapTwiceForOneJump) {
  ScreenView v = Flat();
  v.things.push_back({ScreenView::ThingKind::Stone, {6, 0}});
  Autoplayer player;
  ASSERT_TRUE(player.Decide(v).tap);
  v.time += 1.0f / 120;
  EXPECT_FALSE(player.Decide(v).tap);
}

TEST(Autoplayer, InTheAirItTurnsOnToMendANoseDownLandingAndLeavesAGoodOneAlone) {
  for (const auto& [angle, hold] : {std::pair{0.0f, false}, std::pair{-70.0f, true}}) {
    ScreenView v = Flat();
    v.rider.position = {0, 4};
    v.rider.angle = angle;
    Autoplayer player;
    player.Decide(v);  // the first look sets how fast it turns: not at all
    v.time += 1.0f / 120;
    EXPECT_EQ(player.Decide(v).hold, hold) << angle;
  }
}

// High over road it can see, with air for a whole turn, it flips; over a gap it cannot tell when it
// will come down, so it does not begin one there.
TEST(Autoplayer, FlipsOnlyOverRoadItCanSee) {
  for (const bool overGap : {false, true}) {
    ScreenView v = overGap ? Flat(-10, 30) : Flat();
    v.rider.position = {0, 11};
    v.rider.velocity = {20, 8};
    Autoplayer player;
    player.Decide(v);  // the first look sets how fast it turns: not at all
    v.time += 1.0f / 120;
    EXPECT_EQ(player.Decide(v).hold, !overGap) << (overGap ? "over a gap" : "over the road");
  }
}

TEST(Autoplayer, ThePlaneClimbsWhenLowAndOverABirdAtItsHeight) {
  ScreenView v = Flat();
  v.rider.plane = true;
  v.rider.fuel = 0.8f;
  v.rider.position = {0, 1.5f};
  Autoplayer low;
  EXPECT_TRUE(low.Decide(v).hold);
  v.rider.position = {0, 8};
  Autoplayer cruising;
  EXPECT_FALSE(cruising.Decide(v).hold);
  v.things.push_back({ScreenView::ThingKind::Bird, {10, 7.5f}});
  Autoplayer birdAhead;
  EXPECT_TRUE(birdAhead.Decide(v).hold);
}

TEST(Autoplayer, TapsTheControlsBetweenRidesTheSecondChanceFirst) {
  ScreenView v;
  v.controls = {{"btn_TapToStartOver", {640, 200}}, {"btn_RewardedSecondChance", {640, 300}}};
  Autoplayer player;
  EXPECT_EQ(player.Decide(v).control, "btn_RewardedSecondChance");
  // A finger does not hammer a control frame after frame.
  EXPECT_EQ(player.Decide(v).control, "");
  ScreenView menu;
  menu.controls = {{"btn_TapToStart", {640, 100}}};
  Autoplayer fresh;
  EXPECT_EQ(fresh.Decide(menu).control, "btn_TapToStart");
}

}  // namespace
}  // namespace sledrun
