// Plane mode in the whole game: the conversion both ways and interrupted, the collider sets at each
// stage, the speed settling, a second pickup and the flight's end by touch.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "player/fuel_indicator.h"
#include "player/sleigh.h"
#include "rider_world.h"

namespace sledrun {
namespace {

// The conversion's length, and a frame more to be sure it has ended.
constexpr double kConvert = 0.1 + 2 * HeadlessFrames::kStep;

// Each test starts with its rider already sledding on the flat stretch of level 0, so a flight
// begins from a known ride. The suite runs once per rider. The tests start flights by calling
// ConvertToPlane directly, and mostly read the result from the collider sets, the sled's fade (0
// is the sled, 1 the plane) and the fuel gauge.
class PlaneTest : public ::testing::TestWithParam<int> {
 protected:
  PlaneTest() : world(0, nullptr, true, GetParam()) { world.RideToTheFlat(); }

  Player& p() { return world.player(); }
  Sleigh& sleigh() { return *p().sleigh; }
  FuelIndicator& gauge() { return *p().fuelIndicator; }

  // Which collider sets are on: sledding, flying.
  std::pair<bool, bool> Sets() { return {p().collidersGame->activeSelf(), p().collidersPlane->activeSelf()}; }

  // Lifts the rider well clear of the road, flying level.
  void Clear() { world.Lift(8); }

  // Sets the rider down on the road just below its nose, sinking.
  void TouchDown() {
    const float x = world.body().position().x;
    const RaycastHit hit = world.gc().GroundProbe(x, world.gc().hitMaskGround);
    ASSERT_TRUE(hit);
    Object& root = p().gameObject();
    root.SetPosition({x, hit.point.y + 0.6f, root.position().z});
    world.SetVelocity({world.body().velocity().x, -2});
    // Cleared by hand so that a later true can only come from a new touch, not from one before the
    // flight.
    p().isOnTheRoad = false;
  }

  RiderWorld world;
};

TEST_P(PlaneTest, TheColliderSetsSwapAtEachStageOfAFlightAndBack) {
  using On = std::pair<bool, bool>;  // sledding set, flying set
  EXPECT_EQ(Sets(), On(true, false)) << "sledding";
  const Vec3 seat = p().character->localPosition();

  // No frame runs between this call and the checks below, so the flag, the vertical speed, the
  // colliders and the gauge must all change inside the call itself.
  p().ConvertToPlane();
  EXPECT_TRUE(p().isPlane);
  EXPECT_FALSE(p().isGrounded);
  EXPECT_EQ(world.body().velocity().y, 0);
  EXPECT_EQ(Sets(), On(false, false)) << "turning into a plane";
  EXPECT_FALSE(world.g().go_FuelIndicator->activeSelf());
  world.Frames(6);
  EXPECT_EQ(Sets(), On(false, false)) << "still turning";

  // Counted on top of the six frames already run, so the conversion has surely ended.
  world.Seconds(kConvert);
  EXPECT_FALSE(p().cor_SleighConverter.Running());
  EXPECT_EQ(Sets(), On(false, true)) << "flying";
  EXPECT_EQ(sleigh().fade, 1);
  EXPECT_NEAR(p().character->localPosition().y, p().charPosPlane.y, 1e-4) << "lifted into the cockpit from " << seat.y;
  // The remainder folds the angle into -180 to 180, so a rotation of 359.8 counts as -0.2 and
  // passes.
  EXPECT_NEAR(std::remainder(p().gameObject().rotation(), 360.0f), 0, 0.5f) << "righted";
  EXPECT_TRUE(world.g().go_FuelIndicator->activeSelf());
  EXPECT_TRUE(gauge().isStarted);
  EXPECT_EQ(world.EventLines("plane").size(), 1u);

  world.DevKey("G");
  world.Frame();
  EXPECT_FALSE(p().isPlane);
  // The way back is not a mirror of the way out: the sledding set returns at once, while on the
  // way out both sets stay off until the plane is complete.
  EXPECT_EQ(Sets(), On(true, false)) << "turning back into the sled";
  EXPECT_FALSE(world.g().go_FuelIndicator->activeSelf());
  EXPECT_FALSE(gauge().isStarted);
  world.Seconds(kConvert);
  EXPECT_EQ(Sets(), On(true, false)) << "sledding again";
  EXPECT_EQ(sleigh().fade, 0);
  EXPECT_NEAR(p().character->localPosition().y, p().charPosSleigh.y, 1e-4);
  const auto events = world.EventLines("plane");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_NE(events[0].find("\"on\":true"), std::string::npos);
  EXPECT_NE(events[1].find("\"on\":false"), std::string::npos);
}

TEST_P(PlaneTest, AConversionInterruptedHalfWayTurnsBackFromWhereItWas) {
  p().ConvertToPlane();
  world.Frames(6);  // half of the 0.1 s
  const float halfFade = sleigh().fade;
  const float halfSeat = p().character->localPosition().y;
  // The wide range only makes sure that the key comes mid-conversion, where a jump to either end
  // would show.
  ASSERT_GT(halfFade, 0.3f);
  ASSERT_LT(halfFade, 0.7f);

  world.DevKey("G");
  world.Frames(2);
  EXPECT_FALSE(p().isPlane);
  // At an even rate, a conversion that first jumped to 1 would still be near 0.83 two frames
  // later, well above the half-way fade.
  EXPECT_LT(sleigh().fade, halfFade) << "no jump to the plane first";
  EXPECT_GT(sleigh().fade, 0);
  const float y = p().character->localPosition().y;
  // Compared as distances from the sled's seat height, so the check holds whether the plane's seat
  // is higher or lower.
  EXPECT_LE(std::fabs(y - p().charPosSleigh.y), std::fabs(halfSeat - p().charPosSleigh.y) + 1e-5f);

  world.Seconds(kConvert);
  EXPECT_EQ(sleigh().fade, 0);
  EXPECT_EQ(Sets(), std::make_pair(true, false));
  EXPECT_FALSE(gauge().isStarted) << "the interrupted flight never got its fuel";
  EXPECT_FALSE(world.g().go_FuelIndicator->activeSelf());

  // And the other way: a plane taken while the sled is still taking shape starts from there.
  world.Frame();
  p().ConvertToPlane();
  world.Frames(3);
  const float partway = sleigh().fade;
  world.DevKey("G");
  world.Frames(3);
  p().ConvertToPlane();
  // Read straight after the call, before another frame: a restart from the sled would give 0, and
  // a finished turn back is ruled out too.
  EXPECT_GT(sleigh().fade, 0);
  EXPECT_LT(sleigh().fade, partway);
  world.Seconds(kConvert);
  EXPECT_EQ(sleigh().fade, 1);
  EXPECT_EQ(Sets(), std::make_pair(false, true));
}

TEST_P(PlaneTest, TheHorizontalSpeedGoesLinearlyTo20InTwoSecondsFromAboveOrBelow) {
  // One entry speed lies below 20 and one above, so the plane must both gain and lose speed.
  for (float entry : {10.0f, 22.0f}) {
    SCOPED_TRACE(entry);
    // The first pass leaves the rider flying, and a pickup in flight changes nothing, so the
    // second pass has to be put back into sled mode by hand.
    p().isPlane = false;
    p().cor_SleighConverter.Stop();
    Clear();
    world.SetVelocity({entry, 0});
    p().ConvertToPlane();
    world.Seconds(1);
    // Half of the two seconds gives the midpoint: 15 when entering at 10, 21 when entering at 22.
    EXPECT_NEAR(world.body().velocity().x, (entry + 20) / 2, 0.1f);
    // Brings the total to 2.05 s, just past the end of the change.
    world.Seconds(1.05);
    EXPECT_NEAR(world.body().velocity().x, 20, 1e-3f);
    EXPECT_FALSE(p().cor_DeceleratePlane.Running());
  }
}

TEST_P(PlaneTest, ASecondPickupWhileFlyingRefillsNothing) {
  Clear();
  p().ConvertToPlane();
  world.Seconds(1.5);
  ASSERT_TRUE(p().isPlane);
  // Both start times are taken before the second pickup, since a restarted flight would show as a
  // later time.
  const float started = gauge().startTime, planeStart = p().planeStartTime;
  const float left = gauge().FuelLeft(world.now());
  p().ConvertToPlane();
  world.Frame();
  EXPECT_TRUE(p().isPlane);
  EXPECT_EQ(gauge().startTime, started);
  EXPECT_EQ(p().planeStartTime, planeStart);
  // One frame on, the fuel must be lower than before the pickup; a refill would have raised it.
  EXPECT_LT(gauge().FuelLeft(world.now()), left);
  EXPECT_EQ(world.EventLines("plane").size(), 1u);
}

TEST_P(PlaneTest, ATouchInTheFlightsFirstSecondKeepsThePlaneALaterOneLandsTheSled) {
  // Seconds from the pickup to the touch, one on each side of the one-second limit, and whether
  // the plane survives it.
  const std::tuple<double, bool> cases[] = {{0.5, true}, {1.5, false}};
  for (const auto& [after, keeps] : cases) {
    SCOPED_TRACE(after);
    p().isPlane = false;
    Clear();
    world.Seconds(kConvert);
    p().ConvertToPlane();
    // The touch may come up to 0.1 s after this wait, so it falls between 0.45 and 0.55 s or
    // between 1.45 and 1.55 s, never near the limit.
    world.Seconds(after - 0.05);
    Clear();
    TouchDown();
    ASSERT_TRUE(world.RunUntil([&] { return p().isOnTheRoad; }, 0.1)) << "the plane never met the road";
    EXPECT_EQ(p().isPlane, keeps);
    if (!keeps) {
      EXPECT_EQ(p().planePitch, 0);
    }
    // A landing starts the turn back into the sled, so the fade is only settled after a full
    // conversion.
    world.Seconds(kConvert);
    EXPECT_EQ(sleigh().fade, keeps ? 1.0f : 0.0f);
    EXPECT_EQ(Sets(), std::make_pair(!keeps, keeps));
  }
}

TEST_P(PlaneTest, APlaneThatCrashesLeavesOnlyTheCrashCollidersAndTakesNoPickup) {
  Clear();
  p().ConvertToPlane();
  world.Seconds(kConvert);
  world.DevKey("R");
  world.Frame();
  ASSERT_TRUE(world.crashed());
  EXPECT_FALSE(p().isPlane);
  // Much longer than a conversion, so one that outlived the crash would have switched a collider
  // set on by now.
  world.Seconds(1);
  EXPECT_EQ(Sets(), std::make_pair(false, false));
  EXPECT_TRUE(p().collidersCrash->activeSelf());
  EXPECT_FALSE(world.g().go_FuelIndicator->activeSelf());
  p().ConvertToPlane();
  EXPECT_FALSE(p().isPlane) << "the wreck flies no more";
  EXPECT_EQ(Sets(), std::make_pair(false, false));
}

INSTANTIATE_TEST_SUITE_P(EveryRider, PlaneTest, EveryRider(), RiderName);

}  // namespace
}  // namespace sledrun
