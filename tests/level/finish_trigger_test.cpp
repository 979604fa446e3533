// The finish line between builds: its flag follows the authored curve after a crossing, and Reset
// puts it back.
#include "level/finish_trigger.h"

#include <gtest/gtest.h>

#include "level/game_world.h"
#include "platform/engine/box_collider.h"

namespace sledrun {
namespace {

// Marks a crossing by setting isFinish and finishTime by hand, so no rider is needed, and lets
// scene frames animate the flag. Its scale is compared with the curve at the time elapsed since
// finishTime; after Reset, one more frame shows that the animation has stopped.
TEST(FinishTriggerTest, FlagFollowsTheCurveAfterACrossingAndResetRestoresIt) {
  GameWorld world(0);
  FinishTrigger& finish = *world.level().finishTrigger;
  EXPECT_TRUE(finish.aSrc) << "the sound is found on its own object before the first frame";
  ASSERT_TRUE(finish.flag);
  auto* area = finish.gameObject().GetComponent<BoxCollider>();
  ASSERT_NE(area, nullptr);
  EXPECT_TRUE(area->isTrigger);

  finish.isFinish = true;
  finish.finishTime = static_cast<float>(world.scene().time().time);
  // 24 frames of 1/120 second put the curve at about 0.2 seconds, where it must already exceed
  // 1.2, so a flag left at scale 1 cannot pass.
  for (int i = 0; i < 24; ++i) world.scene().Frame(1.0f / 120.0f);
  const float c = finish.flagScaleCurve.Evaluate(static_cast<float>(world.scene().time().time) - finish.finishTime);
  EXPECT_GT(c, 1.2f) << "the authored curve grows the flag";
  EXPECT_FLOAT_EQ(finish.flag->localScale().x, c);
  EXPECT_FLOAT_EQ(finish.flag->localScale().y, c);
  EXPECT_EQ(finish.flag->localScale().z, 1.0f);

  finish.Reset();
  EXPECT_FALSE(finish.isFinish);
  EXPECT_EQ(finish.flag->localScale(), (Vec3{1, 1, 1}));
  world.scene().Frame(1.0f / 120.0f);
  EXPECT_EQ(finish.flag->localScale(), (Vec3{1, 1, 1})) << "no longer animated";
}

}  // namespace
}  // namespace sledrun
