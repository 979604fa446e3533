// The camera controller: the follow with its lead, the speed zoom and its cap, the menu sway, the
// backdrop stretch, and standing still without a target or outside a run.
#include <gtest/gtest.h>

#include <cmath>

#include "camera/camera_controller.h"
#include "core/globals.h"
#include "core/state.h"
#include "platform/engine/camera.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/scene.h"
#include "util/perlin.h"

namespace sledrun {
namespace {

// Drives a real camera controller through scene frames of 1/120 s and checks where the camera
// stands and how large its view is. The fixture builds camera, backdrop and target anew for each
// test and starts in the game state, where the controller follows; tests then set the target's
// velocity or the state by hand, step the scene and compare with the formula worked out in place.
// Since no physics is attached, a velocity never moves the target, so its offset from the camera
// stays known.
constexpr float kStep = 1.0f / 120.0f;

// A camera with its controller and backdrop, and a target body (no physics: it goes where it is put,
// with the velocity it is given).
class CameraRig : public ::testing::Test {
 protected:
  void SetUp() override {
    Object* o = scene.CreateObject("Main Camera");
    o->tag = "MainCamera";
    // The depth of -10 differs from the target's 1, so a follow that also copied z would show.
    o->SetPosition({0, 0, -10});
    camera = o->AddComponent<Camera>();
    controller = o->AddComponent<CameraController>();
    backdrop = scene.CreateObject("Backdrop", o);
    controller->backgroundGradient = backdrop;
    Object* t = scene.CreateObject("Target");
    t->SetPosition({5, 3, 1});
    target = t->AddComponent<Rigidbody>();
    Globals::Of(scene).gameState = State::game;
  }
  Vec3 pos() const { return controller->gameObject().position(); }

  Scene scene;
  Camera* camera = nullptr;
  CameraController* controller = nullptr;
  Object* backdrop = nullptr;
  Rigidbody* target = nullptr;
};

TEST_F(CameraRig, WithoutATargetNothingMoves) {
  camera->orthographicSize = 6;
  for (State state : {State::menu, State::game, State::finish}) {
    Globals::Of(scene).gameState = state;
    scene.Frame(kStep);
    EXPECT_EQ(pos(), (Vec3{0, 0, -10}));
    EXPECT_FLOAT_EQ(camera->orthographicSize, 6);
  }
}

TEST_F(CameraRig, TheFollowAimsTwoAboveAndLeadsDownOnlyWhileFalling) {
  controller->target = target;
  struct Case {
    float vy;
    float lead;
  };
  // The downward lead is 0.3 of the falling speed: -10 gives -3, while rising at 8 gives none.
  for (Case c : {Case{0, 0}, Case{8, 0}, Case{-10, -3}}) {
    // A follow step covers a fraction of the remaining distance, so each case must start from the
    // same place.
    controller->gameObject().SetPosition({0, 0, -10});
    target->SetVelocity({0, c.vy});
    scene.Frame(kStep);
    // The follow's rates are per 1/60 s, so k is 0.5 here; for vy -10 the camera rises (3 + 2 - 3)
    // / 10 * 0.5 = 0.1.
    const float k = kStep * 60;
    EXPECT_NEAR(pos().x, (5 - 0) / 35.0f * k, 1e-5f);
    EXPECT_NEAR(pos().y, (3 + 2 + c.lead) / 10.0f * k, 1e-5f) << "vy " << c.vy;
    EXPECT_FLOAT_EQ(pos().z, -10);
  }
  target->SetVelocity({10, 0});
  controller->gameObject().SetPosition({0, 0, -10});
  scene.Frame(kStep);
  EXPECT_NEAR(pos().x, (5 + 0.8f * 10) / 35.0f * kStep * 60, 1e-5f) << "leads by 0.8 of the speed";
}

TEST_F(CameraRig, TheZoomGoalGrowsWithSpeedAndTheSizeStopsAtEightAndAHalf) {
  controller->target = target;
  struct Case {
    float vx, goal, settled;
  };
  // The goal is 5 plus a quarter of the speed, whichever its direction: -8 gives 7. At 20 the goal
  // itself still reads 10; only the size is held at 8.5.
  for (Case c : {Case{0, 5, 5}, Case{14, 8.5f, 8.5f}, Case{20, 10, 8.5f}, Case{-8, 7, 7}}) {
    target->SetVelocity({c.vx, 0});
    // Ten seconds, enough for the size to settle from wherever the last case left it.
    for (int i = 0; i < 1200; ++i) scene.Frame(kStep);
    EXPECT_FLOAT_EQ(controller->newZoom, c.goal) << "vx " << c.vx;
    EXPECT_NEAR(camera->orthographicSize, c.settled, 1e-3f) << "vx " << c.vx;
    // The backdrop covers the view in the frame the size changed.
    EXPECT_FLOAT_EQ(backdrop->localScale().y, 2 * camera->orthographicSize + 0.1f);
    EXPECT_FLOAT_EQ(backdrop->localScale().x, 2 * camera->orthographicSize * camera->aspect() + 0.1f);
  }
}

TEST_F(CameraRig, OneZoomStepIsALerpByTwiceTheFrameTime) {
  controller->target = target;
  camera->orthographicSize = 5;
  target->SetVelocity({12, 0});  // goal 8
  scene.Frame(kStep);
  EXPECT_FLOAT_EQ(controller->oldZoom, 5);
  // One step from 5 towards 8 adds 3 * 2 / 120 = 0.05.
  EXPECT_NEAR(camera->orthographicSize, 5 + 3 * 2 * kStep, 1e-5f);
}

TEST_F(CameraRig, InTheMenuItSwaysOverTheTargetsStartAndElsewhereItStandsStill) {
  controller->target = target;
  // Reset records the target's start, so it has to run before the target is moved away below.
  controller->Reset();
  EXPECT_EQ(controller->targetStartPos, (Vec3{5, 3, 1}));
  EXPECT_FLOAT_EQ(camera->orthographicSize, controller->menuZoom);
  controller->ResetMenuPos();
  EXPECT_NEAR(pos().x, 5, 0.15f + 1e-6f);
  EXPECT_NEAR(pos().y, 4.2f, 0.15f + 1e-6f);
  EXPECT_FLOAT_EQ(pos().z, -10);

  Globals::Of(scene).gameState = State::menu;
  target->gameObject().SetPosition({50, 50, 1});  // the menu position follows the start, not the target
  for (int i = 0; i < 600; ++i) {
    scene.Frame(kStep);
    const float t = static_cast<float>(scene.time().time);
    // The sway is a function of scene time alone, so it can be checked exactly on each frame
    // without building up drift.
    EXPECT_NEAR(pos().x, 5 + 0.2f * (Perlin(0.1f * t, 0) - 0.5f), 1e-5f);
    EXPECT_NEAR(pos().y, 4.2f + 0.2f * (Perlin(0, 0.1f * t) - 0.5f), 1e-5f);
  }
  for (State state : {State::pause, State::gameOver}) {
    Globals::Of(scene).gameState = state;
    const Vec3 before = pos();
    const float size = camera->orthographicSize;
    // The target is far off and moving fast, so any follow or zoom still running would show.
    target->SetVelocity({20, -5});
    for (int i = 0; i < 60; ++i) scene.Frame(kStep);
    EXPECT_EQ(pos(), before) << "state " << state;
    EXPECT_FLOAT_EQ(camera->orthographicSize, size);
  }
}

}  // namespace
}  // namespace sledrun
