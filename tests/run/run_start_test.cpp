// The run's start and end as the game controller carries them out: the rider put on the launch pad,
// the start that lets it and the pad's arm go, and the crash that ends the run.
#include <gtest/gtest.h>

#include "audio/phys_sound.h"
#include "core/pref_keys.h"
#include "platform/engine/camera.h"
#include "level/launch_pad.h"
#include "player/rider_world.h"

namespace sledrun {
namespace {

TEST(RunStart, BeforeTheFirstFrameRiderZeroWaitsOnTheLaunchPadUnderTheCamera) {
  RiderWorld w(0);
  Player& p = w.player();
  const Vec3 pad = w.level().launchPad->gameObject().position();
  EXPECT_EQ(w.g().charID, 0);
  EXPECT_EQ(p.gameObject().name, "Player");
  EXPECT_EQ(p.startPos, (Vec3{pad.x, pad.y, 1}));
  EXPECT_EQ(p.gameObject().position(), p.startPos);
  EXPECT_FALSE(p.rb->simulated);
  EXPECT_TRUE(p.isGrounded);
  EXPECT_EQ(w.cam().target.get(), p.rb.get());
  EXPECT_EQ(w.cam().targetStartPos, p.startPos);
  EXPECT_FLOAT_EQ(Camera::Main(w.scene())->orthographicSize, w.cam().menuZoom);
  // It waits: a second in the menu moves nothing but the camera's sway.
  w.Seconds(1);
  EXPECT_EQ(p.gameObject().position(), p.startPos);
  EXPECT_NEAR(w.cam().gameObject().position().x, pad.x, 0.1f);
  EXPECT_NEAR(w.cam().gameObject().position().y, pad.y + 1.2f, 0.1f);
  EXPECT_FLOAT_EQ(w.cam().gameObject().position().z, -10);
}

TEST(RunStart, CreatePlayerReplacesTheRegisteredRider) {
  RiderWorld w(0);
  Player* second = w.gc().CreatePlayer(2, {30, 5});
  EXPECT_EQ(w.g().player.get(), second);
  EXPECT_EQ(second->gameObject().position(), (Vec3{30, 5, 1}));
  EXPECT_EQ(w.cam().target.get(), second->rb.get());
  EXPECT_EQ(second->charName, w.scene().Instantiate(w.g().data->pfb_Characters[2])->GetComponent<Player>()->charName);
}

TEST(RunStart, StartGameLetsTheArmAndTheRiderGoAndNotesTheTime) {
  RiderWorld w(0);
  w.Seconds(0.5f);
  Rigidbody& arm = *w.level().launchPad->rb_Arm;
  ASSERT_TRUE(arm.freezeRotation);
  const float armAngle = arm.rotation();
  w.Start();
  EXPECT_EQ(w.g().gameState, State::game);
  EXPECT_FLOAT_EQ(w.g().startLevelTime, w.now());
  EXPECT_TRUE(w.body().simulated);
  EXPECT_FALSE(arm.freezeRotation);
  w.Seconds(1.5f);
  EXPECT_GT(w.body().position().x, w.player().startPos.x + 1) << "the rider slides off the pad";
  EXPECT_LT(arm.rotation(), armAngle - 20) << "the barrier swings up";
}

TEST(RunStart, TheCrashEndsTheRunSavesTheCoinsAndDullsTheSledsKnock) {
  RiderWorld w(0);
  w.RideToTheFlat();
  w.DevKey("R");
  w.Frame();
  EXPECT_EQ(w.g().gameState, State::gameOver);
  EXPECT_NEAR(w.gc().crashPos.x, w.body().position().x, 0.5f);
  EXPECT_TRUE(w.prefs().HasKey(PrefKeys::kCoinsArray));
  EXPECT_EQ(w.prefs().GetString(PrefKeys::kCoinsArray, "x"), std::string(w.level().coinsArray.size(), '1'));
  EXPECT_EQ(w.player().physSound->clips_Impact.front(), w.g().data->snd_ImpactSlighHollow);
  // Over: the pointer does nothing more.
  w.Press();
  w.Frame();
  EXPECT_TRUE(w.EventLines("jump").empty());
}

}  // namespace
}  // namespace sledrun
