// Physics2D: the scene-wide queries, each after bringing the world up to date.
#include "platform/engine/physics2d.h"

#include "platform/engine/collider.h"
#include "platform/engine/physics_system.h"
#include "platform/engine/scene.h"

namespace sledrun {

namespace {

// Turns ray and point questions about a scene into answers from its physics world, mapping the
// world's collider handles back to components. The ray queries share this helper, which does not
// sync, so a caller must run Sync first; that lets a batch pay for it once. Layer and gravity
// settings skip the sync and go straight to the world held in the scene's services.
RaycastHit RaycastSynced(PhysicsSystem& s, Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
  RaycastHit out;
  WorldRayHit hit;
  if (!s.world().Raycast(origin, direction, distance, mask, &hit)) return out;
  out.collider = s.ColliderOf(hit.collider);
  // A handle with no registered component counts as a miss, so a hit never carries a point without
  // a collider.
  if (!out.collider) return out;
  out.rigidbody = out.collider->attachedRigidbody();
  out.point = hit.point;
  out.normal = hit.normal;
  out.distance = hit.distance;
  return out;
}

}  // namespace

RaycastHit Physics2D::Raycast(Scene& scene, Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
  PhysicsSystem* s = PhysicsSystem::Of(scene);
  if (!s) return {};
  s->Sync();
  return RaycastSynced(*s, origin, direction, distance, mask);
}

std::vector<RaycastHit> Physics2D::RaycastAll(Scene& scene, std::span<const Vec2> origins, Vec2 direction,
                                              float distance, LayerMask mask) {
  std::vector<RaycastHit> out;
  RaycastAll(scene, origins, direction, distance, mask, out);
  return out;
}

void Physics2D::RaycastAll(Scene& scene, std::span<const Vec2> origins, Vec2 direction, float distance, LayerMask mask,
                           std::vector<RaycastHit>& out) {
  // Filled before the physics check, so out matches origins by index even without physics: three
  // origins give three empty hits, and no old hit survives.
  out.assign(origins.size(), RaycastHit{});
  PhysicsSystem* s = PhysicsSystem::Of(scene);
  if (!s) return;
  s->Sync();
  for (size_t i = 0; i < origins.size(); ++i) out[i] = RaycastSynced(*s, origins[i], direction, distance, mask);
}

Collider* Physics2D::OverlapPoint(Scene& scene, Vec2 point, LayerMask mask) {
  PhysicsSystem* s = PhysicsSystem::Of(scene);
  if (!s) return nullptr;
  s->Sync();
  // No collider at the point ends as null, through the failed handle lookup.
  return s->ColliderOf(s->world().OverlapPoint(point, mask, true));
}

void Physics2D::SetLayerCollision(Scene& scene, int a, int b, bool collide) {
  if (PhysicsWorld* w = scene.services().physics) w->SetLayerCollision(a, b, collide);
}

bool Physics2D::GetLayerCollision(Scene& scene, int a, int b) {
  PhysicsWorld* w = scene.services().physics;
  return w ? w->GetLayerCollision(a, b) : true;
}

Vec2 Physics2D::gravity(Scene& scene) {
  PhysicsWorld* w = scene.services().physics;
  return w ? w->gravity() : Vec2{0, -9.81f};
}

void Physics2D::SetGravity(Scene& scene, Vec2 g) {
  // Without a world the value is dropped, and gravity() still returns (0, -9.81).
  if (PhysicsWorld* w = scene.services().physics) w->SetGravity(g);
}

}  // namespace sledrun
