// After a crash: the offer and its timeline, starting over, and the second chance with its restart
// point, countdown and push, once per build of the level.
#include <gtest/gtest.h>

#include <cmath>

#include "core/layers.h"
#include "core/pref_keys.h"
#include "platform/engine/box_collider.h"
#include "platform/engine/camera.h"
#include "platform/engine/image.h"
#include "platform/engine/material.h"
#include "platform/engine/physics2d.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/text.h"
#include "player/bird.h"
#include "level/game_world.h"
#include "ui/run_world.h"

namespace sledrun {
namespace {

// One frame, and the event stream's rounding of its times.
constexpr double kFrame = RunWorld::kStep + 1e-4;
constexpr double kSameFrame = 1e-4;

float StartOverY(RunWorld& w) {
  return w.menu().txt_TapToStartOver->gameObject().GetComponent<RectTransform>()->anchoredPosition().y;
}

// A run on level 4 (long, and without obstacles yet) that crashes at x.
void CrashAt(RunWorld& w, float x) {
  w.StartRun();
  w.PlaceRider(x);
  w.Crash();
  ASSERT_EQ(w.g().gameState, State::gameOver);
}

TEST(RunCrash, WithoutATapTheOfferRunsItsTimelineAndTheSameLevelComesBack) {
  RunWorld w(0);
  w.StartRun();
  w.Seconds(1);
  w.Crash();
  const double crash = w.real();
  const float crashX = w.gc().crashPos.x;
  ASSERT_TRUE(w.RunUntil([&] { return w.Shown(w.menu().scr_Main); }, 12));

  const auto builds = w.EventLines("level", {"\"num\":0"});
  ASSERT_EQ(builds.size(), 2u) << "built at start-up and once more";
  struct Mark {
    const char* what;
    double at;
    double expected;
  };
  const Mark marks[] = {
      {"game screen hidden", w.EventTime("screen", {"scr_Game", "false"}), 0},
      {"offer shown", w.EventTime("screen", {"scr_GameOver", "true"}), 2},
      {"game-over sequence", w.EventTime("sequence", {"GameOverCoroutine"}), 7},
      {"offer hidden", w.EventTime("screen", {"scr_GameOver", "false"}), 7},
      {"rebuilt", RunWorld::TimeOf(builds[1]), 8.25},
      {"menu", w.LastEventTime("state", {"\"to\":\"menu\""}), 8.25},
      {"main screen", w.EventTime("screen", {"scr_Main", "true"}), 9.5},
  };
  for (const Mark& m : marks) EXPECT_NEAR(m.at - crash, m.expected, kFrame) << m.what;

  EXPECT_EQ(w.g().player->gameObject().position(), w.g().player->startPos) << "a fresh rider on the pad";
  EXPECT_FALSE(w.body().simulated);
  EXPECT_TRUE(w.menu().go_Title->activeSelf());
  EXPECT_FLOAT_EQ(w.g().data->colorizedMaterials.mat_Title->GetFloat("_Fade"), 1);
  EXPECT_TRUE(w.Shown(w.menu().scr_CoinsLabel));
  EXPECT_FALSE(w.menu().img_FadePlane->gameObject().activeSelf());
  EXPECT_TRUE(w.prefs().HasKey(PrefKeys::kCoinsArray));
  EXPECT_LT(crashX, 200) << "the offer came without the second chance";
}

TEST(RunCrash, TheOffersRingFillsAndTheCameraZoomsToFiveWhileTheSledSlows) {
  RunWorld w(0);
  w.StartRun();
  w.Seconds(1);
  w.Crash();
  Material& ring = *w.menu().img_LoadIndicator_SecondChance->material;
  w.Seconds(2 + 2.5);
  EXPECT_NEAR(ring.GetFloat("_Fade"), 0.5f, 0.01f);
  EXPECT_FLOAT_EQ(w.body().linearDamping, 1) << "the drag has risen over the two seconds after the crash";
  w.Seconds(2.4);
  EXPECT_NEAR(w.g().cameraController->gameObject().GetComponent<Camera>()->orthographicSize, 5, 0.05f);
}

TEST(RunCrash, TappingStartOverDuringTheOfferStartsTheGameOverSequenceAtOnce) {
  RunWorld w(0);
  w.StartRun();
  w.Seconds(1);
  w.Crash();
  w.Seconds(3);
  const float ring = w.menu().img_LoadIndicator_SecondChance->material->GetFloat("_Fade");
  w.TapNow("btn_TapToStartOver");
  const auto started = w.EventLines("sequence", {"GameOverCoroutine"});
  ASSERT_EQ(started.size(), 1u);
  EXPECT_NEAR(w.EventTime("sequence", {"GameOverCoroutine"}), w.real(), kSameFrame) << "in the frame of the tap";
  EXPECT_FALSE(w.gc().cor_SecondChance.Running());
  w.Seconds(1);
  EXPECT_FLOAT_EQ(w.menu().img_LoadIndicator_SecondChance->material->GetFloat("_Fade"), ring) << "the ring stops";
  EXPECT_FALSE(w.Active(w.menu().scr_GameOver));
  w.Seconds(3);
  EXPECT_EQ(w.EventLines("sequence", {"GameOverCoroutine"}).size(), 1u) << "the offer did not start a second one";
  EXPECT_EQ(w.g().gameState, State::menu);
}

TEST(RunCrash, BeyondTwoHundredTheOfferShowsTheSecondChanceAndMovesTheStartOverTextDown) {
  struct Case {
    float x;
    bool offered;
    float textY;
  };
  for (const Case c : {Case{150, false, -114}, Case{240, true, -271}}) {
    SCOPED_TRACE(c.x);
    RunWorld w(4);
    CrashAt(w, c.x);
    w.Seconds(2.3);
    EXPECT_TRUE(w.Shown(w.menu().scr_GameOver));
    EXPECT_EQ(w.menu().btn_RewardedSecondChance->activeInHierarchy(), c.offered);
    EXPECT_FLOAT_EQ(StartOverY(w), c.textY);
  }
}

TEST(RunCrash, TheSecondChanceCountsDownThenPushesTheRiderOnFromThePointOfTheCrash) {
  for (const char* language : {"en_US", "ru_RU"}) {
    SCOPED_TRACE(language);
    RunWorld w(4, language);
    CrashAt(w, 240);
    const float crashX = w.gc().crashPos.x;
    w.Seconds(2.3);
    w.TapNow("btn_RewardedSecondChance");
    const double start = w.real();
    EXPECT_TRUE(w.gc().isSecondChance);
    EXPECT_FALSE(w.menu().btn_RewardedSecondChance->activeSelf());
    EXPECT_FLOAT_EQ(StartOverY(w), -114);
    EXPECT_EQ(w.g().gameState, State::gameOver);

    Player& fresh = w.player();
    EXPECT_GE(fresh.gameObject().position().x, crashX);
    EXPECT_LT(fresh.gameObject().position().x, crashX + 2);
    EXPECT_FALSE(fresh.rb->simulated);
    const Vec3 waiting = fresh.gameObject().position();

    // "3" at once, then one a second; the rider waits until "GO!".
    ASSERT_TRUE(w.RunUntil([&] { return w.g().gameState == State::game; }, 3.5));
    const auto numbers = w.EventLines("countdown");
    ASSERT_EQ(numbers.size(), 4u);
    const char* texts[] = {"\"3\"", "\"2\"", "\"1\"", "\"GO!\""};
    for (int i = 0; i < 4; ++i) {
      EXPECT_NE(numbers[i].find(texts[i]), std::string::npos) << numbers[i];
      EXPECT_NEAR(RunWorld::TimeOf(numbers[i]) - start, i, kFrame) << numbers[i];
    }
    EXPECT_NEAR(w.real() - start, 3, kFrame);
    EXPECT_EQ(w.player().gameObject().position().x, waiting.x) << "still, until GO";

    // The last number on screen is the wording of the device's language.
    Text* go = nullptr;
    for (Object* child : w.menu().scr_Game->children())
      if (child->name == "SecondChanceNum") go = child->GetComponent<Text>();
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->text, std::string(language) == "ru_RU" ? "ВПЕРЕД!" : "GO!");

    ASSERT_TRUE(w.RunUntil([&] { return !w.gc().cor_SecondChanceContinue.Running(); }, 5));
    EXPECT_GT(w.body().velocity().x, 18) << "pushed until fast again";
    EXPECT_GT(w.body().position().x, crashX);
    EXPECT_EQ(w.g().gameState, State::game);
  }
}

// A knocked-down bird would lie in the fresh rider's way; one still waiting in the sky stays.
TEST(RunCrash, TakingTheSecondChanceClearsOnlyTheKnockedDownBirds) {
  RunWorld w(4);
  CrashAt(w, 240);
  Object& sky = *w.level().cloudsContainer;
  auto bird = [&] {
    Object* o = w.scene().CreateObject("bird");
    o->SetParent(&sky, false);
    o->SetPosition({5000, 10, 0});  // far out of reach: it waits
    return o->AddComponent<Bird>();
  };
  Bird* hit = bird();
  const Ref<Object> down = &hit->gameObject(), waiting = &bird()->gameObject();
  w.Seconds(2.3);
  hit->isShotDown = true;  // as a plane's hit left it
  w.TapNow("btn_RewardedSecondChance");
  ASSERT_TRUE(w.gc().isSecondChance);
  w.Seconds(0.1);
  EXPECT_FALSE(down);
  EXPECT_TRUE(waiting);
}

TEST(RunCrash, ACrashAfterATakenSecondChanceOffersNoneUntilTheLevelIsBuiltAgain) {
  RunWorld w(4);
  CrashAt(w, 240);
  w.Seconds(2.3);
  w.TapNow("btn_RewardedSecondChance");
  ASSERT_TRUE(w.RunUntil([&] { return w.g().gameState == State::game; }, 3.5));
  w.Seconds(0.5);
  w.Crash();
  w.Seconds(2.3);
  EXPECT_TRUE(w.Shown(w.menu().scr_GameOver));
  EXPECT_FALSE(w.menu().btn_RewardedSecondChance->activeSelf());
  EXPECT_FLOAT_EQ(StartOverY(w), -114);

  // Built again, the level offers it once more.
  w.TapNow("btn_TapToStartOver");
  ASSERT_TRUE(w.RunUntil([&] { return w.Shown(w.menu().scr_Main); }, 4));
  EXPECT_FALSE(w.gc().isSecondChance);
  CrashAt(w, 240);
  w.Seconds(2.3);
  EXPECT_TRUE(w.menu().btn_RewardedSecondChance->activeInHierarchy());
}

// Where the second chance puts the rider, for obstacles placed by hand on a plain level.
class RestartPoint : public ::testing::Test {
 protected:
  RestartPoint() : w(4) { ClearObstacles(w.level()); }  // only the test's own obstacles
  // A box obstacle standing on the road from x to x + width.
  void Obstacle(float x, float width) {
    Object* o = w.scene().CreateObject("TestObstacle");
    o->layer = Layers::kObstacle;
    const RaycastHit hit = w.gc().GroundProbe(x + width / 2, w.gc().hitMaskGround);
    o->SetPosition({x + width / 2, hit.point.y + 0.5f, 0});
    o->AddComponent<BoxCollider>()->size = {width, 1};
  }
  Vec2 PointFor(float crashX) {
    w.gc().crashPos = {crashX, 0, 1};
    Vec2 point, up;
    w.gc().SecondChanceRestartPoint(point, up);
    EXPECT_NEAR(up.Length(), 1, 1e-4);
    return point;
  }
  RunWorld w;
};

TEST_F(RestartPoint, WithNothingAheadTheRiderStartsOnTheRoadOneUnitOn) {
  const Vec2 p = PointFor(200);
  const RaycastHit road = Physics2D::Raycast(w.scene(), {201, 1000}, {0, -1}, 100000, w.gc().hitMaskGround);
  ASSERT_TRUE(road);
  EXPECT_NEAR(p.x, 201, 1e-3);
  EXPECT_NEAR(p.y, road.point.y, 1e-3);
}

TEST_F(RestartPoint, AnObstacleAheadMovesTheStartThreeUnitsPastTheProbeThatHitIt) {
  Obstacle(199.5f, 1);  // under the probe at the crash point itself
  EXPECT_NEAR(PointFor(200).x, 203, 1e-3);
  Obstacle(209.5f, 0.8f);  // and one more within the fifteen probes from there
  EXPECT_NEAR(PointFor(200).x, 213, 1e-3);
}

TEST_F(RestartPoint, NearTheFinishTheScanTurnsBackAndStopsSixteenBeforeAnObstacleBehind) {
  const float finish = w.level().finishPosX;
  Obstacle(finish - 4.5f, 1);  // behind the crash point once the scan turns
  // The probes go past the line, turn, and the one at finish - 4 hits.
  EXPECT_NEAR(PointFor(finish - 2).x, finish - 4 - 16, 1e-3);
}

TEST_F(RestartPoint, PushedPastTheFinishByAnObstacleItStaysBeforeTheLine) {
  const float finish = w.level().finishPosX;
  Obstacle(finish - 1.5f, 3);  // standing across the line: the scan steps over it, past the finish
  const Vec2 p = PointFor(finish - 2);
  EXPECT_LE(p.x, finish) << "the rider would restart beyond the finish";
}

// A crash short of a gap's far side: the restart is on that road, with the sled's length of road behind.
TEST(RestartPointInAGap, FallingShortOfTheFarCliffRestartsOnTheRoadBeyondIt) {
  RunWorld w(6);
  ASSERT_GE(w.level().waves.size(), 2u);
  const float roadStart = w.level().waves[1].vertexL.x;
  for (float crashX : {roadStart - 3, roadStart - 1, roadStart - 0.5f, roadStart + 0.2f}) {
    w.gc().crashPos = {crashX, -30, 1};
    Vec2 point, up;
    w.gc().SecondChanceRestartPoint(point, up);
    EXPECT_GE(point.x, roadStart + 2) << "crash at " << crashX;
    EXPECT_GT(up.y, 0.95f) << "crash at " << crashX << ": restarts tilted on the cliff";
  }
}

// Riding with no input until the first crash, then taking the second chance: wherever it is offered, the
// restarted rider rides on for at least three seconds after "GO!".
TEST(SecondChanceRide, OnEveryLevelTheRestartedRiderSurvivesPastGo) {
  int offered = 0;
  for (int level = 2; level <= 20; ++level) {
    SCOPED_TRACE(testing::Message() << "level " << level);
    RunWorld w(level);
    ClearObstacles(w.level());  // a rider with no input would end on the first stone, short of any offer
    // and a plane with no input comes down short of it too
    if (Object* plane = w.level().bonusAircraft.get()) w.scene().Destroy(plane);
    w.StartRun();
    if (!w.RunUntil([&] { return w.g().gameState != State::game; }, 40)) continue;
    if (w.g().gameState != State::gameOver) continue;  // finished, or crashed into the wall after it
    w.Seconds(3);
    if (!w.menu().btn_RewardedSecondChance->activeInHierarchy()) continue;  // the first stretch offers none
    ++offered;
    w.TapNow("btn_RewardedSecondChance");
    ASSERT_TRUE(w.RunUntil([&] { return w.g().gameState == State::game; }, 3.5));
    const size_t crashes = w.EventLines("crash").size();
    w.Seconds(3);
    EXPECT_EQ(w.EventLines("crash").size(), crashes) << "crashed within 3 s of GO!";
  }
  EXPECT_GE(offered, 10) << "the sweep should reach most levels' second chance";
}

// Paused during the countdown, the run resumes into the countdown: a tap then makes no jump, and the
// run starts at "GO!" as it would have.
TEST(SecondChancePause, ResumingDuringTheCountdownReturnsToIt) {
  RunWorld w(6);
  ClearObstacles(w.level());  // the three seconds after "GO!" are ridden with no input
  CrashAt(w, 240);
  w.Seconds(3);
  w.TapNow("btn_RewardedSecondChance");
  w.Seconds(1);
  ASSERT_EQ(w.g().gameState, State::gameOver);
  w.TapNow("btn_Pause");
  ASSERT_EQ(w.g().gameState, State::pause);
  w.Seconds(0.5);
  w.TapNow("btn_Resume");
  EXPECT_EQ(w.g().gameState, State::gameOver) << "the countdown is not over";
  const size_t jumps = w.EventLines("jump").size();
  w.PressScreen();
  w.Seconds(0.2);
  EXPECT_EQ(w.EventLines("jump").size(), jumps) << "the frozen rider jumped";
  ASSERT_TRUE(w.RunUntil([&] { return w.g().gameState == State::game; }, 3));
  const size_t crashes = w.EventLines("crash").size();
  w.Seconds(3);
  EXPECT_EQ(w.EventLines("crash").size(), crashes);
}

}  // namespace
}  // namespace sledrun
