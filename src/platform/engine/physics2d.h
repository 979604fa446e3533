// Physics2D: scene-wide physics queries and the layer collision matrix.
#pragma once

#include <initializer_list>
#include <limits>
#include <span>
#include <vector>

#include "platform/physics.h"
#include "util/vec.h"

namespace sledrun {

class Collider;
class Rigidbody;
class Scene;

constexpr LayerMask LayerMaskOf(std::initializer_list<int> layers) {
  LayerMask m = 0;
  for (int l : layers) m |= LayerMask{1} << l;
  return m;
}
constexpr bool LayerMaskHas(LayerMask mask, int layer) { return (mask >> layer) & 1u; }

struct RaycastHit {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the collider's body, null for a static collider of its own
  Vec2 point;
  Vec2 normal;         // the surface normal at point, facing the ray's origin
  float distance = 0;  // from the origin along the ray
  explicit operator bool() const { return collider != nullptr; }
};

// Every query first brings the world up to date with the scene, so objects created or moved this
// frame are found where they are. A scene without physics finds nothing.
class Physics2D {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The closest collider on a layer in mask along direction; trigger areas are skipped.
  static RaycastHit Raycast(Scene& scene, Vec2 origin, Vec2 direction, float distance = kInfinity,
                            LayerMask mask = kAllLayers);
  // Raycast from each origin against one state of the world, which is brought up to date once: the
  // answers are Raycast's as long as nothing is created or moved in between.
  static std::vector<RaycastHit> RaycastAll(Scene& scene, std::span<const Vec2> origins, Vec2 direction,
                                            float distance = kInfinity, LayerMask mask = kAllLayers);
  // As above, into out (its room kept), for a caller that asks every frame.
  static void RaycastAll(Scene& scene, std::span<const Vec2> origins, Vec2 direction, float distance, LayerMask mask,
                         std::vector<RaycastHit>& out);
  // A collider on a layer in mask whose area holds point (edges have no area); triggers count.
  static Collider* OverlapPoint(Scene& scene, Vec2 point, LayerMask mask = kAllLayers);

  // Whether colliders on layers a and b meet; every pair does until told otherwise.
  static void SetLayerCollision(Scene& scene, int a, int b, bool collide);
  static bool GetLayerCollision(Scene& scene, int a, int b);
  static Vec2 gravity(Scene& scene);
  static void SetGravity(Scene& scene, Vec2 g);
};

}  // namespace sledrun
