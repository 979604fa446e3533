// The parallax layers' shift rules against a camera that moves by hand.
#include "level/parallaxer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/globals.h"
#include "core/state.h"
#include "platform/engine/camera.h"
#include "platform/engine/scene.h"

namespace sledrun {
namespace {

class ParallaxerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Globals::Of(scene).gameState = State::game;
    camera = scene.CreateObject("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<Camera>();
  }

  Object* Layer(Parallaxer::Type type, Vec3 at) {
    Object* o = scene.CreateObject("layer");
    o->SetPosition(at);
    o->AddComponent<Parallaxer>()->type = type;
    scene.Frame(1.0f / 120);  // Start takes the camera's first position
    return o;
  }
  void MoveCamera(Vec3 by) {
    camera->SetPosition(camera->position() + by);
    scene.Frame(1.0f / 120);
  }

  Scene scene;
  Object* camera = nullptr;
};

struct FarCase {
  float z;
  float expectedShift;  // of the layer, for a camera move of 10 to the right
};

class FarBackground : public ParallaxerTest, public ::testing::WithParamInterface<FarCase> {};

TEST_P(FarBackground, FallsBehindLessTheDeeperItIs) {
  Object* o = Layer(Parallaxer::Type::FarBackground, {0, 0, GetParam().z});
  MoveCamera({10, 0, 0});
  EXPECT_NEAR(o->position().x, GetParam().expectedShift, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Depths, FarBackground,
                         ::testing::Values(FarCase{0, -0.4f}, FarCase{50, -0.2f}, FarCase{100, 0}, FarCase{150, 0}),
                         [](const auto& info) { return "z_" + std::to_string(static_cast<int>(info.param.z)); });

TEST_F(ParallaxerTest, NearBackgroundFollowsOnlyWithinRangeAndDoesNotJumpBack) {
  Object* near = Layer(Parallaxer::Type::NearBackground, {0, 0, 20});
  MoveCamera({10, 2, 0});
  EXPECT_NEAR(near->position().x, 6, 1e-5f);
  EXPECT_NEAR(near->position().y, 1.2f, 1e-5f);
  MoveCamera({40, 0, 0});  // now 44 away: out of range, stays
  EXPECT_NEAR(near->position().x, 6, 1e-5f);
  MoveCamera({-40, 0, 0});  // back in range: only this frame's move counts
  EXPECT_NEAR(near->position().x, 6 - 24, 1e-4f);
}

TEST_F(ParallaxerTest, ForegroundMovesAgainstTheCameraButNeverAboveItsStart) {
  Object* fg = Layer(Parallaxer::Type::Foreground, {0, 0, -10});
  MoveCamera({5, 0, 0});
  EXPECT_NEAR(fg->position().x, -5, 1e-5f);
  MoveCamera({0, -3, 0});  // the camera going down would lift it
  EXPECT_NEAR(fg->position().y, 0, 1e-5f);
  MoveCamera({0, 3, 0});
  EXPECT_NEAR(fg->position().y, -3, 1e-5f);
}

TEST_F(ParallaxerTest, NothingMovesInTheMenu) {
  Object* o = Layer(Parallaxer::Type::FarBackground, {0, 0, 0});
  Globals::Of(scene).gameState = State::menu;
  MoveCamera({10, 0, 0});
  EXPECT_EQ(o->position().x, 0);
}

TEST_F(ParallaxerTest, ResetRebasesOnTheCameraSoAJumpShiftsNothing) {
  Object* o = Layer(Parallaxer::Type::FarBackground, {0, 0, 0});
  camera->SetPosition({500, 0, 0});
  Parallaxer::Reset(scene);
  scene.Frame(1.0f / 120);
  EXPECT_EQ(o->position().x, 0);
  MoveCamera({10, 0, 0});
  EXPECT_NEAR(o->position().x, -0.4f, 1e-5f);
  Parallaxer::ResetPositions(scene);
  EXPECT_EQ(o->position().x, 0);
}

}  // namespace
}  // namespace sledrun

#include "../level/game_world.h"

namespace sledrun {
namespace {

// The level's stretched foreground strip slides so that its point under the camera meets the road.
TEST(RoadForeground, SlidesTheStretchedStripAcrossTheLevelAndStopsAtBothEnds) {
  GameWorld world(17);
  Level& level = world.level();
  Object* strip = level.foregroundContainer.get();
  ASSERT_NE(strip->GetComponent<Parallaxer>(), nullptr);
  const float l = level.roadLengthFull;
  Object* camera = &Camera::Main(world.scene())->gameObject();
  world.g().gameState = State::game;
  // The camera controller follows the rider, so the expectation is taken from where the camera ended up.
  for (float x : {-50.0f, 0.0f, l / 2, l, l + 100}) {
    camera->SetPosition({x, 0, -10});
    world.scene().Frame(1.0f / 120);
    const float t = std::clamp(camera->position().x / l, 0.0f, 1.0f);
    EXPECT_NEAR(strip->position().x, -0.5f * l * t, 1e-3f * l) << "camera at " << x;
  }
  camera->SetPosition({l + 100, 0, -10});
  world.scene().Frame(1.0f / 120);
  EXPECT_NEAR(strip->position().x, -0.5f * l, 1e-3f * l) << "past the end it stays at the end";
}

}  // namespace
}  // namespace sledrun

namespace sledrun {
namespace {

// Out of reach a layer stays put; back in reach it moves by that frame's camera move only.
struct ReachCase {
  Parallaxer::Type type;
  float z;
  float reach;
  float share;  // of the camera's move in x that the layer makes, within reach
};

class ParallaxReach : public ParallaxerTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(ParallaxReach, StaysOutOfReachAndDoesNotJumpOnReturn) {
  const ReachCase c = GetParam();
  Object* o = Layer(c.type, {0, 0, c.z});
  MoveCamera({c.reach + 1, 0, 0});
  EXPECT_EQ(o->position().x, 0) << "out of reach";
  MoveCamera({40, 0, 0});
  MoveCamera({-40, 0, 0});
  MoveCamera({-c.reach, 0, 0});  // back within reach: only this frame's move counts
  EXPECT_NEAR(o->position().x, c.share * -c.reach, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Types, ParallaxReach,
                         ::testing::Values(ReachCase{Parallaxer::Type::NearBackground, 20, 26, 0.6f},
                                           ReachCase{Parallaxer::Type::Foreground, -10, 22, -1.0f}),
                         [](const auto& info) { return info.param.type == Parallaxer::Type::Foreground ? "foreground" : "near"; });

TEST_F(ParallaxerTest, ResetPositionsAfterACameraJumpPutsEveryTypeBackWhereItStarted) {
  Object* near = Layer(Parallaxer::Type::NearBackground, {1, 2, 20});
  Object* fg = Layer(Parallaxer::Type::Foreground, {3, -1, -10});
  MoveCamera({5, 0, 0});
  ASSERT_NE(near->position().x, 1);
  ASSERT_NE(fg->position().x, 3);
  camera->SetPosition({900, 50, -10});
  Parallaxer::ResetPositions(scene);
  scene.Frame(1.0f / 120);
  EXPECT_EQ(near->position().x, 1);
  EXPECT_EQ(fg->position().x, 3);
  EXPECT_EQ(fg->position().y, -1);
}

}  // namespace
}  // namespace sledrun
