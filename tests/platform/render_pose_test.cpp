// Moving bodies are drawn between their last two physics steps, and what hangs under them moves along.
#include <gtest/gtest.h>

#include "app/backends.h"
#include "platform/engine/box_collider.h"
#include "platform/engine/physics_system.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/scene.h"
#include "platform/engine/sprite_renderer.h"

namespace sledrun {
namespace {

// Lets a spinning body fall, rebuilds by hand the pose a drawing should use, and compares it with
// RenderMatrix for the body's own renderer and for one on a child object.
TEST(RenderPose, RenderersUnderAFallingBodyAreDrawnAtTheInterpolatedPose) {
  Scene scene;
  auto physics = AttachBox2DPhysics(scene);
  Object* sled = scene.CreateObject("sled");
  sled->SetPosition({0, 10, 0});
  auto* rb = sled->AddComponent<Rigidbody>();
  sled->AddComponent<BoxCollider>();
  rb->SetAngularVelocity(90);
  auto* own = sled->AddComponent<SpriteRenderer>();
  Object* rider = scene.CreateObject("rider", sled);
  rider->SetLocalPosition({1, 0, 0});
  auto* hung = rider->AddComponent<SpriteRenderer>();

  // Frames that end between two physics steps.
  const float frame = scene.time().fixedDeltaTime * 2.5f;
  // Each frame adds two and a half steps, so five make twelve and a half. The odd count leaves
  // about half a step over; an even one would end on a step with nothing to blend.
  for (int i = 0; i < 5; ++i) scene.Frame(frame);
  const float alpha = scene.time().fixedAlpha;
  ASSERT_GT(alpha, 0.1f);
  ASSERT_LT(alpha, 0.9f);

  const BodyPose a = rb->previousPose(), b = rb->currentPose();
  // With equal poses every alpha would give the same point, and the checks below would prove
  // nothing.
  ASSERT_NE(a.position.y, b.position.y);
  const Vec2 p = a.position + (b.position - a.position) * alpha;
  // The poses hold degrees while std::cos and std::sin take radians, hence the factor pi/180.
  const float turn = (a.rotation + (b.rotation - a.rotation) * alpha) * 0.017453292f;

  const Affine mine = own->RenderMatrix(alpha);
  EXPECT_NEAR(mine.tx, p.x, 1e-4f);
  EXPECT_NEAR(mine.ty, p.y, 1e-4f);
  const Affine child = hung->RenderMatrix(alpha);
  // The rider hangs one unit along the sled's local x, so its offset is (cos, sin) of the blended
  // turn.
  EXPECT_NEAR(child.tx, p.x + std::cos(turn), 1e-4f);
  EXPECT_NEAR(child.ty, p.y + std::sin(turn), 1e-4f);
  // The object itself stays at the latest step; only the drawing is blended.
  EXPECT_NEAR(sled->position().y, b.position.y, 1e-4f);
}

TEST(RenderPose, WithoutAMovingBodyTheWorldMatrixIsDrawn) {
  Scene scene;
  auto physics = AttachBox2DPhysics(scene);
  Object* wall = scene.CreateObject("wall");
  wall->SetPosition({3, 4, 1});
  auto* rb = wall->AddComponent<Rigidbody>();
  rb->bodyType = BodyType::Static;
  auto* r = wall->AddComponent<SpriteRenderer>();
  Object* free = scene.CreateObject("free");
  free->SetPosition({-2, 0, 0});
  auto* f = free->AddComponent<SpriteRenderer>();
  // One step runs and half a step is left over, so a blend would have something to act on if one
  // were wrongly applied.
  scene.Frame(scene.time().fixedDeltaTime * 1.5f);
  EXPECT_FLOAT_EQ(r->RenderMatrix(0.5f).tx, 3);
  EXPECT_FLOAT_EQ(r->RenderMatrix(0.5f).ty, 4);
  EXPECT_FLOAT_EQ(f->RenderMatrix(0.5f).tx, -2);
}

}  // namespace
}  // namespace sledrun
