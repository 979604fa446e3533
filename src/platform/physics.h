// The physics service: a 2D rigid-body world addressed by small typed handles. Metres, seconds and
// degrees throughout; no library type crosses this interface.
#pragma once

#include <cstdint>
#include <vector>

#include "util/vec.h"

namespace sledrun {

// Handles are never reused within one world, so a stale handle simply names nothing.
enum class BodyId : uint32_t { None = 0 };
enum class ColliderId : uint32_t { None = 0 };
enum class JointId : uint32_t { None = 0 };

// A set of layers, bit n for layer n. Layers are 0..15, as many as the backend has categories.
using LayerMask = uint32_t;
inline constexpr int kLayerCount = 16;
inline constexpr LayerMask kAllLayers = 0xFFFFu;

enum class BodyType { Dynamic, Kinematic, Static };

// What a body is, apart from where it is and how it moves.
struct BodySettings {
  BodyType type = BodyType::Dynamic;
  bool enabled = true;          // false keeps the body and its state but takes it out of the simulation
  bool fixedRotation = false;
  float linearDamping = 0;
  float angularDamping = 0.05f;
  float gravityScale = 1;
  float mass = 1;               // kg; 0 or less takes the mass from the colliders' densities
  bool hasCenterOfMass = false;  // false: the centroid of the colliders
  Vec2 centerOfMass;            // body space, used when hasCenterOfMass

  friend bool operator==(const BodySettings&, const BodySettings&) = default;
};

struct BodyPose {
  Vec2 position;
  float rotation = 0;  // degrees, counter-clockwise, not wrapped
};

struct BodyDef {
  BodySettings settings;
  BodyPose pose;
  Vec2 velocity;
  float angularVelocity = 0;  // degrees per second
};

// One piece of a collider, in body space.
struct ShapeDef {
  enum class Kind { Circle, Polygon, Chain };
  Kind kind = Kind::Circle;
  // Polygon: a simple polygon of 3 or more points in either winding, convex or not (the backend splits
  // it). Chain: an open polyline of 2 or more points that collides on both sides.
  std::vector<Vec2> points;
  Vec2 center;      // circle only
  float radius = 0;  // circle only
};

struct ColliderDef {
  std::vector<ShapeDef> shapes;
  bool isTrigger = false;  // reports overlaps, pushes nothing
  float friction = 0.4f;
  float bounciness = 0;
  float density = 1;
  int layer = 0;
};

struct HingeDef {
  BodyId body = BodyId::None;
  BodyId connectedBody = BodyId::None;  // None pins the body to the world
  Vec2 anchor;                          // body space of body
  Vec2 connectedAnchor;                 // body space of connectedBody, world space when there is none
  float referenceAngle = 0;             // degrees: body rotation minus connected rotation at angle 0
  bool useLimits = false;
  float lowerAngle = 0;  // degrees
  float upperAngle = 0;
  bool useMotor = false;
  float motorSpeed = 0;       // degrees per second
  float maxMotorTorque = 0;   // N·m
  bool enableCollision = false;  // whether the two joined bodies collide with each other

  friend bool operator==(const HingeDef&, const HingeDef&) = default;
};

struct ContactPoint {
  Vec2 point;   // world space
  Vec2 normal;  // unit length; which way it points is said where the point is handed out
};

// A change in the touching of two colliders. Contacts are counted per pair of colliders, however many
// pieces each has: Begin when the first piece starts touching, End when the last stops.
struct ContactEvent {
  enum class Kind : uint8_t { Begin, Stay, End };
  Kind kind = Kind::Begin;
  bool isTrigger = false;  // either collider is a trigger; triggers have no points and no Stay
  ColliderId a = ColliderId::None;
  ColliderId b = ColliderId::None;
  // Its points (normals from a towards b) are [firstPoint, firstPoint + pointCount) of the points
  // handed out with the events: one flat array, so that queuing contacts allocates nothing.
  uint32_t firstPoint = 0;
  uint32_t pointCount = 0;
  Vec2 relativeVelocity;  // velocity of b's body minus a's; before the impact for Begin
};

struct WorldRayHit {
  ColliderId collider = ColliderId::None;
  Vec2 point;
  Vec2 normal;  // the surface normal at point, facing the ray's origin
  float distance = 0;
};

struct PhysicsStats {
  int bodies = 0;
  int colliders = 0;
  int pieces = 0;    // the backend's shapes that make up the colliders
  int contacts = 0;  // touching piece pairs
  int joints = 0;
};

class PhysicsWorld {
 public:
  virtual ~PhysicsWorld() = default;

  // Advances the world by dt seconds. Contact changes are queued, never acted on, during the step.
  virtual void Step(float dt) = 0;
  virtual Vec2 gravity() const = 0;
  virtual void SetGravity(Vec2 g) = 0;

  // Bodies. Destroying a body destroys its colliders and joints and ends their contacts.
  virtual BodyId CreateBody(const BodyDef& def) = 0;
  virtual void DestroyBody(BodyId body) = 0;
  virtual bool IsValid(BodyId body) const = 0;
  virtual void Configure(BodyId body, const BodySettings& settings) = 0;
  virtual BodyPose GetPose(BodyId body) const = 0;
  // Teleports; velocities are kept.
  virtual void SetPose(BodyId body, BodyPose pose) = 0;
  virtual Vec2 GetVelocity(BodyId body) const = 0;
  virtual void SetVelocity(BodyId body, Vec2 v) = 0;
  virtual float GetAngularVelocity(BodyId body) const = 0;  // degrees per second
  virtual void SetAngularVelocity(BodyId body, float degreesPerSecond) = 0;
  virtual float GetMass(BodyId body) const = 0;
  virtual Vec2 GetCenterOfMass(BodyId body) const = 0;  // body space
  virtual void SetAwake(BodyId body, bool awake) = 0;
  virtual bool IsAwake(BodyId body) const = 0;
  // Forces and torques last for the next step; impulses change the velocity at once.
  virtual void ApplyForce(BodyId body, Vec2 force, Vec2 worldPoint) = 0;
  virtual void ApplyForceToCenter(BodyId body, Vec2 force) = 0;
  virtual void ApplyTorque(BodyId body, float torque) = 0;  // N·m
  virtual void ApplyImpulse(BodyId body, Vec2 impulse, Vec2 worldPoint) = 0;
  virtual void ApplyImpulseToCenter(BodyId body, Vec2 impulse) = 0;
  virtual void ApplyAngularImpulse(BodyId body, float impulse) = 0;

  // Colliders. A new collider meets others from the next step (or query) on.
  virtual ColliderId CreateCollider(BodyId body, const ColliderDef& def) = 0;
  virtual void DestroyCollider(ColliderId collider) = 0;
  virtual bool IsValid(ColliderId collider) const = 0;
  virtual void SetColliderLayer(ColliderId collider, int layer) = 0;

  // Hinges.
  virtual JointId CreateHinge(const HingeDef& def) = 0;
  virtual void DestroyJoint(JointId joint) = 0;
  virtual bool IsValid(JointId joint) const = 0;
  virtual float GetHingeAngle(JointId joint) const = 0;  // degrees, relative to the reference angle

  // The layer collision matrix; every pair collides until told otherwise.
  virtual void SetLayerCollision(int a, int b, bool collide) = 0;
  virtual bool GetLayerCollision(int a, int b) const = 0;

  // The closest collider (triggers skipped) on layers in mask along the ray; false when none.
  virtual bool Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask, WorldRayHit* hit) const = 0;
  // A collider on a layer in mask whose area holds point. Edges and chains have no area.
  virtual ColliderId OverlapPoint(Vec2 point, LayerMask mask, bool includeTriggers) const = 0;

  // Moves the queued contact changes, oldest first, to the end of out, and their points to the end of
  // points (each event's firstPoint counts from the start of points).
  virtual void TakeContactEvents(std::vector<ContactEvent>& out, std::vector<ContactPoint>& points) = 0;
  virtual PhysicsStats Stats() const = 0;
};

}  // namespace sledrun
