// The camera's projection and the main-camera choice, with no window: the screen size comes from the
// headless renderer.
#include <gtest/gtest.h>

#include "platform/engine/camera.h"
#include "platform/engine/scene.h"
#include "platform/headless/null_renderer.h"

namespace sledrun {
namespace {

class CameraProjection : public ::testing::Test {
 protected:
  CameraProjection() : scene(Services{.renderer = &screen}) {
    Object* o = scene.CreateObject("Main Camera");
    o->SetPosition({10, -4, -10});
    cam = o->AddComponent<Camera>();
  }
  NullRenderer screen{{800, 400}};
  Scene scene;
  Camera* cam = nullptr;
};

TEST_F(CameraProjection, ScreenCentreIsTheCameraAndEdgesAreOrthographicSizeAway) {
  struct Case {
    Vec2 screen;
    Vec2 world;
  };
  // Orthographic size 5 on 800x400: 40 pixels to the unit, the view 20 x 10 units.
  const Case cases[] = {{{400, 200}, {10, -4}}, {{0, 0}, {0, -9}}, {{800, 400}, {20, 1}}, {{440, 180}, {11, -4.5f}}};
  for (const Case& c : cases) {
    const Vec3 w = cam->ScreenToWorldPoint(c.screen);
    EXPECT_NEAR(w.x, c.world.x, 1e-4f) << c.screen.x << "," << c.screen.y;
    EXPECT_NEAR(w.y, c.world.y, 1e-4f) << c.screen.x << "," << c.screen.y;
    const Vec2 s = cam->WorldToScreenPoint({c.world.x, c.world.y, 3});
    EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
    EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
  }
}

TEST_F(CameraProjection, RoundTripHoldsAtEveryZoom) {
  for (float size : {0.5f, 5.0f, 37.0f}) {
    cam->orthographicSize = size;
    for (Vec2 p : {Vec2{0, 0}, Vec2{123.5f, 377}, Vec2{799, 1}}) {
      const Vec2 back = cam->WorldToScreenPoint(cam->ScreenToWorldPoint(p));
      EXPECT_NEAR(back.x, p.x, 1e-2f);
      EXPECT_NEAR(back.y, p.y, 1e-2f);
    }
  }
}

TEST_F(CameraProjection, AspectFollowsTheScreen) {
  EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
  EXPECT_FLOAT_EQ(cam->HalfExtents().x, 10.0f);
  screen.SetScreenSize({300, 600});
  EXPECT_FLOAT_EQ(cam->aspect(), 0.5f);
  EXPECT_FLOAT_EQ(cam->HalfExtents().x, 2.5f);
}

// A screen narrower than the minimum aspect sees as wide as that shape would, and taller; a wider
// one sees the orthographic size, as before.
TEST_F(CameraProjection, ANarrowScreenKeepsTheMinimumAspectsWidth) {
  cam->minimumAspect = 1;
  const struct {
    Vec2 screen;
    Vec2 half;
  } cases[] = {{{800, 400}, {10, 5}}, {{400, 400}, {5, 5}}, {{300, 600}, {5, 10}}, {{390, 844}, {5, 5 * 844 / 390.0f}}};
  for (const auto& c : cases) {
    screen.SetScreenSize(c.screen);
    EXPECT_NEAR(cam->HalfExtents().x, c.half.x, 1e-4f) << c.screen.x << "x" << c.screen.y;
    EXPECT_NEAR(cam->HalfExtents().y, c.half.y, 1e-4f) << c.screen.x << "x" << c.screen.y;
    // The projection agrees: the screen's left edge is half a view's width from the camera.
    EXPECT_NEAR(cam->ScreenToWorldPoint({0, c.screen.y / 2}).x, 10 - c.half.x, 1e-3f);
  }
}

TEST(MainCamera, PrefersTheTaggedCameraThenTheFirstActiveOne) {
  Scene scene;
  EXPECT_EQ(Camera::Main(scene), nullptr);
  Camera* first = scene.CreateObject("a")->AddComponent<Camera>();
  Camera* tagged = scene.CreateObject("b")->AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(scene), first);
  tagged->gameObject().tag = "MainCamera";
  EXPECT_EQ(Camera::Main(scene), tagged);
  tagged->gameObject().SetActive(false);
  EXPECT_EQ(Camera::Main(scene), first);
  scene.Destroy(&first->gameObject());
  scene.FlushDestroyed();
  EXPECT_EQ(Camera::Main(scene), nullptr);
  // Without a renderer the screen is the screenshot size.
  tagged->gameObject().SetActive(true);
  EXPECT_FLOAT_EQ(Camera::Main(scene)->aspect(), 1280.0f / 720.0f);
}

}  // namespace
}  // namespace sledrun
