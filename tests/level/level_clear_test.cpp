// Emptying a level before a rebuild, and removing it.
#include <gtest/gtest.h>

#include "level/finish_trigger.h"
#include "level/game_world.h"
#include "level/launch_pad.h"

namespace sledrun {
namespace {

class LevelClearTest : public ::testing::Test {
 protected:
  GameWorld world{0};
  Level& level() { return world.level(); }
};

TEST_F(LevelClearTest, ClearRemovesPadAndContainerContentsAndResetsTheFinish) {
  Scene& scene = world.scene();
  // Level 0 has a stone and a trigger among the stones; give coins and clouds something too.
  Ref<Object> coin = scene.CreateObject("Coin", level().coinsContainer.get());
  Ref<Object> cloud = scene.CreateObject("Cloud", level().cloudsContainer.get());
  Ref<Object> stone = level().stonesContainer->Child(0);
  Ref<Object> pad = &level().launchPad->gameObject();
  Ref<Object> tree = scene.CreateObject("Pine", level().nearBackgroundContainer.get());
  FinishTrigger& finish = *level().finishTrigger;
  finish.isFinish = true;
  finish.flag->SetLocalScale({2.5f, 2.5f, 1});

  level().Clear();
  EXPECT_FALSE(finish.isFinish);
  EXPECT_EQ(finish.flag->localScale(), (Vec3{1, 1, 1}));
  scene.FlushDestroyed();

  EXPECT_FALSE(coin);
  EXPECT_FALSE(cloud);
  EXPECT_FALSE(stone);
  EXPECT_FALSE(pad);
  EXPECT_EQ(level().stonesContainer->ChildCount(), 0u);
  // What the rebuild destroys with the level object stays until then.
  EXPECT_TRUE(tree);
  EXPECT_TRUE(level().waves[0].go);
  EXPECT_TRUE(level().coinsContainer);
  EXPECT_TRUE(level().finishTrigger);
}

TEST_F(LevelClearTest, DestroyTakesTheWholeLevelWithIt) {
  Ref<Level> ref = &level();
  Ref<Object> road = level().waves[0].go;
  Ref<Object> strip = level().wavesForeground[0].go;
  Ref<Object> finish = level().finishTrigger->main;
  Ref<Object> cliff = level().gameObject().FindChild("Cliff_L_0");
  level().Destroy();
  EXPECT_TRUE(ref) << "destroying takes effect at the end of the frame";
  world.scene().FlushDestroyed();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(road);
  EXPECT_FALSE(strip);
  EXPECT_FALSE(finish);
  EXPECT_FALSE(cliff);
  EXPECT_EQ(world.scene().Find("Level_0"), nullptr);
}

}  // namespace
}  // namespace sledrun
