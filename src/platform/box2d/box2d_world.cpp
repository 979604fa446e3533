// The physics service over a Box2D 2.4 world: handles to bodies, fixture groups and revolute joints,
// a layer matrix kept in the fixtures' filter bits, and contact changes counted per collider pair.
#include "platform/box2d/box2d_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <unordered_map>
#include <vector>

#include "platform/box2d/convex_split.h"

namespace sledrun {
namespace {

// The service speaks degrees and Box2D radians, so every angle and turning speed is converted
// where it crosses: 90 degrees goes in as about 1.5708 and comes back through kRadToDeg.
constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;
constexpr float kMaxRayLength = 1e6f;  // an "infinite" ray still needs an end point
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

b2Vec2 B(Vec2 v) { return {v.x, v.y}; }
Vec2 V(b2Vec2 v) { return {v.x, v.y}; }

// Dynamic leaves the switch instead of returning, so the last line also serves a value outside the
// enumerators and the function has a result on each path.
b2BodyType ToB2(BodyType t) {
  switch (t) {
    case BodyType::Static:
      return b2_staticBody;
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Dynamic:
      break;
  }
  return b2_dynamicBody;
}

// The order matters: (3, 7) gives 3 * 2^32 + 7 = 12884901895, while (7, 3) gives another key.
// Callers therefore put the smaller id first, and FinishStep takes the key apart again by the same
// layout.
uint64_t PairKey(ColliderId a, ColliderId b) {
  return (static_cast<uint64_t>(a) << 32) | static_cast<uint64_t>(b);
}

// Each piece of a collider carries that collider's id in its user data, put there by
// CreateCollider. The cast is only for calling GetUserData; the fixture is not changed.
ColliderId IdOf(const b2Fixture* f) {
  return static_cast<ColliderId>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// Box2D asserts on chain links shorter than its linear slop; such links carry no shape anyway.
std::vector<b2Vec2> WeldChain(const std::vector<Vec2>& pts) {
  std::vector<b2Vec2> out;
  // Points are measured against the last one kept, not the last one seen, so a slow creep still
  // advances. With the default slop of 0.005 the limit is 0.0075: of points at 0, 0.004 and 0.008
  // the middle one is dropped and the third is kept.
  const float minSq = (1.5f * b2_linearSlop) * (1.5f * b2_linearSlop);
  for (Vec2 p : pts) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    if (!out.empty() && b2DistanceSquared(out.back(), B(p)) <= minSq) continue;
    out.push_back(B(p));
  }
  return out;
}

// Callers hold ids and never Box2D pointers: an id that is no longer in the maps makes a call do
// nothing or return an empty value. Box2D reports contacts through the private listener base; they
// are queued in events_ and points_ until TakeContactEvents collects them.
class Box2DWorld final : public PhysicsWorld, private b2ContactListener {
 public:
  Box2DWorld() : world_(b2Vec2(0, -9.81f)) {
    world_.SetContactListener(this);
    b2BodyDef def;
    // A default body definition is static and sits at the origin, so a hinge anchor local to this
    // body is also a world position. It gets no id and no record, which keeps it out of Stats and
    // out of callers' reach.
    ground_ = world_.CreateBody(&def);
    std::fill(std::begin(layerMasks_), std::end(layerMasks_), static_cast<uint16_t>(kAllLayers));
  }

  ~Box2DWorld() override {
    // The world frees everything itself; nothing may be reported while it does.
    world_.SetContactListener(nullptr);
  }

  void Step(float dt) override {
    // Counted before the step so that contacts beginning inside it are stamped with its own
    // number. The first step is 1, which leaves 0 in a PairState to mean no step yet.
    ++stepCount_;
    inStep_ = true;
    world_.Step(dt, kVelocityIterations, kPositionIterations);
    inStep_ = false;
    // Must follow the world's step: only then is it known which pairs that stopped touching did
    // not start again.
    FinishStep();
  }

  Vec2 gravity() const override { return V(world_.GetGravity()); }
  void SetGravity(Vec2 g) override { world_.SetGravity(B(g)); }

  // Bodies.
  BodyId CreateBody(const BodyDef& d) override {
    b2BodyDef def;
    def.type = ToB2(d.settings.type);
    def.position = B(d.pose.position);
    def.angle = d.pose.rotation * kDegToRad;
    def.linearVelocity = B(d.velocity);
    def.angularVelocity = d.angularVelocity * kDegToRad;
    def.linearDamping = d.settings.linearDamping;
    def.angularDamping = d.settings.angularDamping;
    def.gravityScale = d.settings.gravityScale;
    def.fixedRotation = d.settings.fixedRotation;
    def.enabled = d.settings.enabled;
    // One counter numbers bodies, colliders and joints alike, starting at 1.
    const BodyId id = static_cast<BodyId>(nextId_++);
    def.userData.pointer = static_cast<uintptr_t>(id);
    BodyRec& rec = bodies_[id];
    rec.body = world_.CreateBody(&def);
    rec.settings = d.settings;
    // With no fixture yet there is no inertia to scale, so a dynamic body given a mass has that
    // mass but cannot turn until a collider with area is added.
    ApplyMass(rec);
    return id;
  }

  void DestroyBody(BodyId id) override {
    auto it = bodies_.find(id);
    if (it == bodies_.end()) return;
    b2Body* body = it->second.body;
    // Box2D destroys the joints attached to a body along with it. Their ids are forgotten first,
    // so a later DestroyJoint finds nothing instead of using a dead pointer.
    for (b2JointEdge* je = body->GetJointList(); je; je = je->next)
      joints_.erase(static_cast<JointId>(je->joint->GetUserData().pointer));
    // Moved out because erasing the record would destroy the list, which is still needed once the
    // body is gone.
    std::vector<ColliderId> colliders = std::move(it->second.colliders);
    bodies_.erase(it);
    // Box2D reports the end of every touching contact from inside this call.
    world_.DestroyBody(body);
    for (ColliderId c : colliders) colliders_.erase(c);
  }

  bool IsValid(BodyId id) const override { return bodies_.count(id) != 0; }

  void Configure(BodyId id, const BodySettings& s) override {
    BodyRec* rec = Find(id);
    if (!rec) return;
    b2Body* b = rec->body;
    const BodySettings old = rec->settings;
    rec->settings = s;
    // Changing the type or the rotation lock resets contacts and velocities, so only on a real change.
    if (s.type != old.type) b->SetType(ToB2(s.type));
    if (s.fixedRotation != old.fixedRotation) b->SetFixedRotation(s.fixedRotation);
    // Switching a body off makes Box2D drop its contacts at once. This happens outside a step, so
    // the End events are queued immediately by EndContact.
    if (s.enabled != old.enabled) b->SetEnabled(s.enabled);
    b->SetLinearDamping(s.linearDamping);
    b->SetAngularDamping(s.angularDamping);
    b->SetGravityScale(s.gravityScale);
    // SetType and SetFixedRotation make Box2D recompute the mass from the fixtures, which would
    // replace the requested mass and centre. They are put back here, as they are when the request
    // itself changed.
    if (s.type != old.type || s.fixedRotation != old.fixedRotation || s.mass != old.mass ||
        s.hasCenterOfMass != old.hasCenterOfMass || !(s.centerOfMass == old.centerOfMass))
      ApplyMass(*rec);
  }

  // The angle is not wrapped: a body that has turned twice reports 720 degrees, not 0. An unknown
  // id gives a default pose.
  BodyPose GetPose(BodyId id) const override {
    const BodyRec* rec = Find(id);
    if (!rec) return {};
    return {V(rec->body->GetPosition()), rec->body->GetAngle() * kRadToDeg};
  }

  void SetPose(BodyId id, BodyPose pose) override {
    BodyRec* rec = Find(id);
    if (!rec) return;
    rec->body->SetTransform(B(pose.position), pose.rotation * kDegToRad);
    // A sleeping body moved into the air must fall.
    if (rec->body->GetType() == b2_dynamicBody) rec->body->SetAwake(true);
  }

  Vec2 GetVelocity(BodyId id) const override {
    const BodyRec* rec = Find(id);
    return rec ? V(rec->body->GetLinearVelocity()) : Vec2{};
  }
  void SetVelocity(BodyId id, Vec2 v) override {
    if (BodyRec* rec = Find(id)) rec->body->SetLinearVelocity(B(v));
  }
  float GetAngularVelocity(BodyId id) const override {
    const BodyRec* rec = Find(id);
    return rec ? rec->body->GetAngularVelocity() * kRadToDeg : 0.0f;
  }
  void SetAngularVelocity(BodyId id, float w) override {
    if (BodyRec* rec = Find(id)) rec->body->SetAngularVelocity(w * kDegToRad);
  }
  // Zero for an unknown id and also for static and kinematic bodies, to which ApplyMass gives no
  // mass.
  float GetMass(BodyId id) const override {
    const BodyRec* rec = Find(id);
    return rec ? rec->body->GetMass() : 0.0f;
  }
  Vec2 GetCenterOfMass(BodyId id) const override {
    const BodyRec* rec = Find(id);
    return rec ? V(rec->body->GetLocalCenter()) : Vec2{};
  }
  void SetAwake(BodyId id, bool awake) override {
    if (BodyRec* rec = Find(id)) rec->body->SetAwake(awake);
  }
  bool IsAwake(BodyId id) const override {
    const BodyRec* rec = Find(id);
    return rec && rec->body->IsAwake();
  }
  // The point is in world space, and a force away from the centre of mass also turns the body.
  // Forces and torques act over the next step and are then cleared, whereas the impulses below
  // change the velocity at once. The last argument wakes a sleeping body, which would otherwise
  // ignore the push.
  void ApplyForce(BodyId id, Vec2 f, Vec2 p) override {
    if (BodyRec* rec = Find(id)) rec->body->ApplyForce(B(f), B(p), true);
  }
  void ApplyForceToCenter(BodyId id, Vec2 f) override {
    if (BodyRec* rec = Find(id)) rec->body->ApplyForceToCenter(B(f), true);
  }
  void ApplyTorque(BodyId id, float t) override {
    if (BodyRec* rec = Find(id)) rec->body->ApplyTorque(t, true);
  }
  void ApplyImpulse(BodyId id, Vec2 i, Vec2 p) override {
    if (BodyRec* rec = Find(id)) rec->body->ApplyLinearImpulse(B(i), B(p), true);
  }
  void ApplyImpulseToCenter(BodyId id, Vec2 i) override {
    if (BodyRec* rec = Find(id)) rec->body->ApplyLinearImpulseToCenter(B(i), true);
  }
  void ApplyAngularImpulse(BodyId id, float i) override {
    if (BodyRec* rec = Find(id)) rec->body->ApplyAngularImpulse(i, true);
  }

  // Colliders.
  ColliderId CreateCollider(BodyId bodyId, const ColliderDef& def) override {
    BodyRec* rec = Find(bodyId);
    if (!rec) return ColliderId::None;
    const ColliderId id = static_cast<ColliderId>(nextId_++);
    ColliderRec& c = colliders_[id];
    c.body = bodyId;
    // The layer is used as an index into layerMasks_ and as a shift count, so it is kept within
    // range here and in SetColliderLayer.
    c.layer = std::clamp(def.layer, 0, kLayerCount - 1);

    b2FixtureDef fd;
    fd.friction = def.friction;
    fd.restitution = def.bounciness;
    fd.density = def.density;
    fd.isSensor = def.isTrigger;
    fd.filter = FilterFor(c.layer);
    fd.userData.pointer = static_cast<uintptr_t>(id);
    // One fixture definition serves all the pieces, with only the shape changing. CreateFixture
    // copies the shape, so the local shapes below may go out of scope right after the call.
    auto add = [&](const b2Shape& shape) {
      fd.shape = &shape;
      c.fixtures.push_back(rec->body->CreateFixture(&fd));
    };
    for (const ShapeDef& s : def.shapes) {
      switch (s.kind) {
        case ShapeDef::Kind::Circle: {
          // Written as a negated test so that a NaN radius fails it too. The break leaves only the
          // switch, and the collider's remaining shapes are still built.
          if (!(s.radius > 0) || !std::isfinite(s.radius)) break;
          b2CircleShape circle;
          circle.m_p = B(s.center);
          circle.m_radius = s.radius;
          add(circle);
          break;
        }
        case ShapeDef::Kind::Polygon: {
          // A Box2D polygon must be convex and has a limited number of corners, so one outline may
          // become several fixtures under the same collider id.
          for (const auto& piece : SplitIntoConvex(s.points, b2_maxPolygonVertices)) {
            if (!PolygonUsable(piece)) continue;
            std::vector<b2Vec2> v;
            for (Vec2 p : piece) v.push_back(B(p));
            b2PolygonShape poly;
            poly.Set(v.data(), static_cast<int32>(v.size()));
            add(poly);
          }
          break;
        }
        case ShapeDef::Kind::Chain: {
          // A Box2D chain collides only on the right of its direction; the same chain laid both ways
          // collides on both sides and keeps the smooth passing over its inner corners on each.
          std::vector<b2Vec2> v = WeldChain(s.points);
          if (v.size() < 2) break;
          // Each chain shape therefore becomes two fixtures. Both may touch the same body, which
          // is one reason contacts are counted per collider pair.
          for (int pass = 0; pass < 2; ++pass) {
            if (pass == 1) std::reverse(v.begin(), v.end());
            const size_t n = v.size();
            b2ChainShape chain;
            // The two extra points are the neighbours Box2D wants beyond the ends for smooth
            // passing. Each continues its end link in a straight line: a chain starting (0,0),
            // (1,0) gets (-1,0) before it, and one ending (2,0), (3,1) gets (4,2) after it.
            chain.CreateChain(v.data(), static_cast<int32>(n), v[0] + (v[0] - v[1]), v[n - 1] + (v[n - 1] - v[n - 2]));
            add(chain);
          }
          break;
        }
      }
    }
    rec->colliders.push_back(id);
    // Adding a fixture with density makes Box2D recompute the body's mass, so the requested mass
    // is applied again once all pieces are in.
    ApplyMass(*rec);
    return id;
  }

  void DestroyCollider(ColliderId id) override {
    auto it = colliders_.find(id);
    if (it == colliders_.end()) return;
    ColliderRec c = std::move(it->second);
    colliders_.erase(it);
    BodyRec* rec = Find(c.body);
    if (!rec) return;
    // Each removed fixture ends its own contacts from inside this call. The pair's count falls
    // with each, so the End event is queued once, when the last touching piece goes.
    for (b2Fixture* f : c.fixtures) rec->body->DestroyFixture(f);
    std::erase(rec->colliders, id);
    ApplyMass(*rec);
  }

  bool IsValid(ColliderId id) const override { return colliders_.count(id) != 0; }

  void SetColliderLayer(ColliderId id, int layer) override {
    auto it = colliders_.find(id);
    if (it == colliders_.end()) return;
    it->second.layer = std::clamp(layer, 0, kLayerCount - 1);
    // Box2D only marks the existing contacts for a new filter check here. A pair that may no
    // longer collide ends during the next step.
    for (b2Fixture* f : it->second.fixtures) f->SetFilterData(FilterFor(it->second.layer));
  }

  // Hinges.
  JointId CreateHinge(const HingeDef& d) override {
    BodyRec* own = Find(d.body);
    if (!own) return JointId::None;
    b2Body* other = ground_;
    // Without a connected body the hinge is pinned to the world. A connected body that is named
    // but unknown is refused below, not replaced by the ground.
    if (d.connectedBody != BodyId::None) {
      BodyRec* rec = Find(d.connectedBody);
      if (!rec) return JointId::None;
      other = rec->body;
    }
    if (other == own->body) return JointId::None;
    b2RevoluteJointDef def;
    // Box2D measures the joint angle as body B less body A less the reference. With the hinge's
    // own body as B at 30 degrees, the other at 10 and a reference of 5, GetHingeAngle gives 15.
    // Swapping the two would turn the sign of the angle, the limits and the motor.
    def.bodyA = other;
    def.bodyB = own->body;
    def.localAnchorA = B(d.connectedAnchor);
    def.localAnchorB = B(d.anchor);
    def.referenceAngle = d.referenceAngle * kDegToRad;
    def.enableLimit = d.useLimits;
    // The limits may come in either order: 45 and -45 become a lower of -45 and an upper of 45.
    def.lowerAngle = std::min(d.lowerAngle, d.upperAngle) * kDegToRad;
    def.upperAngle = std::max(d.lowerAngle, d.upperAngle) * kDegToRad;
    def.enableMotor = d.useMotor;
    def.motorSpeed = d.motorSpeed * kDegToRad;
    def.maxMotorTorque = d.maxMotorTorque;
    def.collideConnected = d.enableCollision;
    const JointId id = static_cast<JointId>(nextId_++);
    def.userData.pointer = static_cast<uintptr_t>(id);
    joints_[id] = static_cast<b2RevoluteJoint*>(world_.CreateJoint(&def));
    return id;
  }

  void DestroyJoint(JointId id) override {
    auto it = joints_.find(id);
    if (it == joints_.end()) return;
    b2Joint* j = it->second;
    joints_.erase(it);
    world_.DestroyJoint(j);
  }

  bool IsValid(JointId id) const override { return joints_.count(id) != 0; }

  float GetHingeAngle(JointId id) const override {
    auto it = joints_.find(id);
    return it == joints_.end() ? 0.0f : it->second->GetJointAngle() * kRadToDeg;
  }

  // Layers.
  void SetLayerCollision(int a, int b, bool collide) override {
    if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) return;
    // Row a holds which layers a meets, one bit per layer. Both rows are changed because Box2D
    // lets two fixtures collide only when each one's mask accepts the other's category.
    auto set = [&](int row, int col) {
      if (collide)
        layerMasks_[row] |= static_cast<uint16_t>(1u << col);
      else
        layerMasks_[row] &= static_cast<uint16_t>(~(1u << col));
    };
    set(a, b);
    set(b, a);
    // Fixtures hold copies of their filter, so changing the matrix alone would reach only
    // colliders made later.
    for (auto& [id, c] : colliders_)
      if (c.layer == a || c.layer == b)
        for (b2Fixture* f : c.fixtures) f->SetFilterData(FilterFor(c.layer));
  }

  bool GetLayerCollision(int a, int b) const override {
    if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) return false;
    return (layerMasks_[a] >> b) & 1u;
  }

  // Queries.
  bool Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask, WorldRayHit* hit) const override {
    const float len = direction.Length();
    // The negated comparisons also turn away NaN. An infinite distance passes and is cut to
    // kMaxRayLength on the next line.
    if (!(len > 0) || !(distance > 0) || !std::isfinite(origin.x) || !std::isfinite(origin.y)) return false;
    distance = std::min(distance, kMaxRayLength);
    // Dividing by the length means the direction need not be a unit vector: (0, -2) with distance
    // 10 ends 10 below the origin, not 20.
    const Vec2 end = origin + direction * (distance / len);

    struct Closest : b2RayCastCallback {
      LayerMask mask = 0;
      const b2Fixture* fixture = nullptr;
      b2Vec2 point, normal;
      float fraction = 1;
      float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float frac) override {
        // Returning -1 tells Box2D to pass over this fixture and carry on as if it were not there.
        // The mask is tested against the fixture's own layer bit only; the layer collision matrix
        // plays no part in queries.
        if (f->IsSensor() || !(f->GetFilterData().categoryBits & mask)) return -1;
        fixture = f;
        point = p;
        normal = n;
        fraction = frac;
        return frac;  // only closer hits from here on
      }
    } cb;
    cb.mask = mask;
    world_.RayCast(&cb, B(origin), B(end));
    if (!cb.fixture) return false;
    // The fraction is of the cut ray, so it is multiplied by the cut distance: 0.25 along a ray of
    // 10 is a hit at 2.5.
    if (hit) *hit = {IdOf(cb.fixture), V(cb.point), V(cb.normal), cb.fraction * distance};
    return true;
  }

  ColliderId OverlapPoint(Vec2 point, LayerMask mask, bool includeTriggers) const override {
    struct AtPoint : b2QueryCallback {
      b2Vec2 p;
      LayerMask mask = 0;
      bool triggers = true;
      ColliderId found = ColliderId::None;
      // Here true means keep looking and false means stop. The first match ends the search, so
      // where colliders overlap the one returned depends on Box2D's visiting order.
      bool ReportFixture(b2Fixture* f) override {
        if (!(f->GetFilterData().categoryBits & mask) || (f->IsSensor() && !triggers)) return true;
        // The query compares bounding boxes only, so the exact test is still needed. A chain has
        // no inside and Box2D's point test on it is false, which means chain colliders are not
        // found this way.
        if (!f->GetBody()->IsEnabled() || !f->TestPoint(p)) return true;
        found = IdOf(f);
        return false;
      }
    } cb;
    cb.p = B(point);
    cb.mask = mask;
    cb.triggers = includeTriggers;
    b2AABB box;
    box.lowerBound = cb.p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = cb.p + b2Vec2(1e-4f, 1e-4f);
    world_.QueryAABB(&cb, box);
    return cb.found;
  }

  void TakeContactEvents(std::vector<ContactEvent>& out, std::vector<ContactPoint>& points) override {
    // Both lists are appended to, so each event's index is shifted by the points already there:
    // with 5 points in the caller's list, a firstPoint of 2 becomes 7. Clearing the queues
    // afterwards ensures that an event is handed out once.
    const auto base = static_cast<uint32_t>(points.size());
    for (ContactEvent e : events_) {
      e.firstPoint += base;
      out.push_back(e);
    }
    points.insert(points.end(), points_.begin(), points_.end());
    events_.clear();
    points_.clear();
  }

  PhysicsStats Stats() const override {
    PhysicsStats s;
    s.bodies = static_cast<int>(bodies_.size());
    s.colliders = static_cast<int>(colliders_.size());
    for (const auto& [id, c] : colliders_) s.pieces += static_cast<int>(c.fixtures.size());
    // Counts touching fixture pairs, triggers included, so two colliders made of several pieces
    // can add more than one.
    for (const b2Contact* c = world_.GetContactList(); c; c = c->GetNext())
      if (c->IsTouching()) ++s.contacts;
    s.joints = static_cast<int>(joints_.size());
    return s;
  }

 private:
  struct BodyRec {
    b2Body* body = nullptr;
    BodySettings settings;
    std::vector<ColliderId> colliders;
  };
  struct ColliderRec {
    BodyId body = BodyId::None;
    int layer = 0;
    std::vector<b2Fixture*> fixtures;
  };
  // The state of two colliders that touch through any of their pieces. touching counts the fixture
  // contacts between them, and only its changes from and to 0 can become Begin and End events.
  struct PairState {
    int touching = 0;
    bool isTrigger = false;
    bool endPending = false;   // the count fell to 0 in this step and may rise again before it ends
    uint64_t begunStep = 0;    // the step it began in; no Stay for that one
    uint64_t stayStep = 0;     // the step its last Stay was queued in, at events_[stayEvent]
    size_t stayEvent = 0;
  };
  using Pairs = std::unordered_map<uint64_t, PairState>;

  BodyRec* Find(BodyId id) {
    auto it = bodies_.find(id);
    return it == bodies_.end() ? nullptr : &it->second;
  }
  const BodyRec* Find(BodyId id) const {
    auto it = bodies_.find(id);
    return it == bodies_.end() ? nullptr : &it->second;
  }

  // Layer 3 gets category bit 8 and row 3 of the matrix as its mask. Group 0 leaves the decision
  // to these bits alone.
  b2Filter FilterFor(int layer) const {
    b2Filter f;
    f.categoryBits = static_cast<uint16_t>(1u << layer);
    f.maskBits = layerMasks_[layer];
    f.groupIndex = 0;
    return f;
  }

  // Box2D's hull builder asserts on pieces it would weld down below a triangle.
  static bool PolygonUsable(const std::vector<Vec2>& piece) {
    if (piece.size() < 3 || piece.size() > static_cast<size_t>(b2_maxPolygonVertices)) return false;
    const float weldSq = (0.5f * b2_linearSlop) * (0.5f * b2_linearSlop);
    // Compares each pair of corners, not only neighbours. With the default slop, any two closer
    // than 0.005 reject the piece.
    for (size_t i = 0; i < piece.size(); ++i)
      for (size_t j = i + 1; j < piece.size(); ++j)
        if ((piece[i] - piece[j]).SqrLength() < 4 * weldSq) return false;
    return SignedArea2(piece) > 1e-5f;
  }

  // The body's mass is the one asked for whatever the collider sizes (their densities share it out),
  // and its centre the one asked for when there is one.
  void ApplyMass(BodyRec& rec) {
    b2Body* b = rec.body;
    if (b->GetType() != b2_dynamicBody) return;
    // Starts again from the fixtures' densities, so that repeated calls do not scale a mass and
    // inertia that an earlier call had already set.
    b->ResetMassData();
    const BodySettings& s = rec.settings;
    if (s.mass <= 0 && !s.hasCenterOfMass) return;
    b2MassData md;
    b->GetMassData(&md);
    const float shapeMass = md.mass;
    float inertiaAtCentre = std::max(0.0f, md.I - md.mass * b2Dot(md.center, md.center));
    float mass = shapeMass;
    if (s.mass > 0) {
      if (shapeMass > 0) inertiaAtCentre *= s.mass / shapeMass;
      mass = s.mass;
    }
    if (!(mass > 0)) mass = 1;
    const b2Vec2 centre = s.hasCenterOfMass ? B(s.centerOfMass) : md.center;
    md.mass = mass;
    md.center = centre;
    // Box2D takes the inertia about the body origin and asserts that the part about the centre it
    // gets back is positive, which rounding can break for a centre far from the origin.
    const float shift = mass * b2Dot(centre, centre);
    md.I = inertiaAtCentre + shift;
    if (!(inertiaAtCentre > 1e-9f) || !(md.I - shift > 0)) md.I = 0;  // no area: the body cannot turn
    b->SetMassData(&md);
  }

  // Box2D calls this per pair of fixtures, while a Begin is wanted per pair of colliders. The ids
  // are put in ascending order, so both orders of the same two colliders reach one record.
  void BeginContact(b2Contact* contact) override {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    ColliderId a = IdOf(fa), b = IdOf(fb);
    const bool flip = a > b;
    if (flip) std::swap(a, b);
    PairState& pair = PairOf(PairKey(a, b));
    if (pair.touching++ > 0) return;
    pair.isTrigger = fa->IsSensor() || fb->IsSensor();
    if (pair.endPending) {
      // It stopped and started again within one step: to the components it never stopped.
      pair.endPending = false;
      return;
    }
    pair.begunStep = stepCount_;
    ContactEvent e;
    e.kind = ContactEvent::Kind::Begin;
    e.isTrigger = pair.isTrigger;
    e.a = a;
    e.b = b;
    // After the swap these are the bodies of e.a and e.b, so the relative velocity is that of b as
    // seen from a. Box2D has not yet solved the new contact, so it is the speed of approach.
    const b2Body* ba = (flip ? fb : fa)->GetBody();
    const b2Body* bb = (flip ? fa : fb)->GetBody();
    e.relativeVelocity = V(bb->GetLinearVelocity() - ba->GetLinearVelocity());
    e.firstPoint = static_cast<uint32_t>(points_.size());
    if (!e.isTrigger) AppendPoints(contact, flip, points_);
    e.pointCount = static_cast<uint32_t>(points_.size()) - e.firstPoint;
    events_.push_back(e);
  }

  void EndContact(b2Contact* contact) override {
    ColliderId a = IdOf(contact->GetFixtureA()), b = IdOf(contact->GetFixtureB());
    if (a > b) std::swap(a, b);
    auto it = pairs_.find(PairKey(a, b));
    // Other pieces of the two colliders still touching means no end yet: a body passing from one
    // fixture to the next goes from 2 to 1 and nothing is reported.
    if (it == pairs_.end() || --it->second.touching > 0) return;
    // Within a step the pair may touch again through another piece, so the end is only noted.
    // BeginContact withdraws it, or FinishStep turns it into an event.
    if (inStep_) {
      it->second.endPending = true;
      return;
    }
    // Outside a step (a fixture or body removed, a body switched off) nothing can start it again.
    PushEnd(a, b, it->second.isTrigger, contact);
    ReleasePair(it);
  }

  // Pairs begin and end all through a ride: their map's nodes are kept and used again, so that a new
  // pair allocates nothing once as many have touched at once before.
  PairState& PairOf(uint64_t key) {
    if (auto it = pairs_.find(key); it != pairs_.end()) return it->second;
    if (sparePairs_.empty()) return pairs_[key];
    auto node = std::move(sparePairs_.back());
    sparePairs_.pop_back();
    node.key() = key;
    // The reused node still holds the counts and step numbers of its former pair, which must not
    // leak into this one.
    node.mapped() = PairState{};
    return pairs_.insert(std::move(node)).position->second;
  }

  Pairs::iterator ReleasePair(Pairs::iterator it) {
    // Taken first, because extracting the node makes its iterator useless for going on. The other
    // iterators stay valid, so FinishStep can release pairs while walking the map.
    auto next = std::next(it);
    sparePairs_.push_back(pairs_.extract(it));
    return next;
  }

  // An End carries no points. With no contact to read, as at the end of a step, the relative
  // velocity keeps its default too.
  void PushEnd(ColliderId a, ColliderId b, bool isTrigger, const b2Contact* contact) {
    ContactEvent e;
    e.kind = ContactEvent::Kind::End;
    e.isTrigger = isTrigger;
    e.a = a;
    e.b = b;
    if (contact) {
      const bool flip = IdOf(contact->GetFixtureA()) > IdOf(contact->GetFixtureB());
      const b2Body* ba = (flip ? contact->GetFixtureB() : contact->GetFixtureA())->GetBody();
      const b2Body* bb = (flip ? contact->GetFixtureA() : contact->GetFixtureB())->GetBody();
      e.relativeVelocity = V(bb->GetLinearVelocity() - ba->GetLinearVelocity());
    }
    e.firstPoint = static_cast<uint32_t>(points_.size());
    events_.push_back(e);
  }

  static void AppendPoints(b2Contact* contact, bool flip, std::vector<ContactPoint>& out) {
    const int n = contact->GetManifold()->pointCount;
    if (n == 0) return;
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    // Box2D's normal runs from fixture A to fixture B. It is turned round when the ids were
    // swapped, so that it runs from the event's a to its b.
    const Vec2 normal = flip ? -V(wm.normal) : V(wm.normal);
    for (int i = 0; i < n; ++i) out.push_back({V(wm.points[i]), normal});
  }

  // After a step: the ends that stayed ends, then a Stay for every pair still touching.
  void FinishStep() {
    // The ends go out before the Stays, and the released pairs are gone from the map by the time
    // the contacts are walked.
    for (auto it = pairs_.begin(); it != pairs_.end();) {
      if (it->second.endPending) {
        const auto a = static_cast<ColliderId>(it->first >> 32);
        const auto b = static_cast<ColliderId>(it->first & 0xFFFFFFFFu);
        PushEnd(a, b, it->second.isTrigger, nullptr);
        it = ReleasePair(it);
      } else {
        ++it;
      }
    }
    // A pair's pieces are met in any order among the others', so its Stay's points are gathered apart
    // first and laid out together once every Stay is known, each in the order it was met.
    const size_t firstStay = events_.size();
    stayPoints_.clear();
    for (b2Contact* c = world_.GetContactList(); c; c = c->GetNext()) {
      if (!c->IsTouching() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) continue;
      const b2Body* ba = c->GetFixtureA()->GetBody();
      const b2Body* bb = c->GetFixtureB()->GetBody();
      // A contact between two resting bodies produces no Stay, though the pair remains recorded
      // and still gets its End later.
      if (!ba->IsAwake() && !bb->IsAwake()) continue;
      ColliderId a = IdOf(c->GetFixtureA()), b = IdOf(c->GetFixtureB());
      const bool flip = a > b;
      if (flip) std::swap(a, b);
      const uint64_t key = PairKey(a, b);
      auto pit = pairs_.find(key);
      if (pit == pairs_.end() || pit->second.begunStep == stepCount_) continue;
      PairState& pair = pit->second;
      // The first contact met for a pair queues its one Stay and remembers where. The pair's
      // further contacts in this step only add points to that event.
      if (pair.stayStep != stepCount_) {
        pair.stayStep = stepCount_;
        pair.stayEvent = events_.size();
        ContactEvent e;
        e.kind = ContactEvent::Kind::Stay;
        e.a = a;
        e.b = b;
        const b2Body* pa = flip ? bb : ba;
        const b2Body* pb = flip ? ba : bb;
        e.relativeVelocity = V(pb->GetLinearVelocity() - pa->GetLinearVelocity());
        events_.push_back(e);
      }
      const size_t before = stayPoints_.size();
      AppendPoints(c, flip, stayPoints_);
      for (size_t i = before; i < stayPoints_.size(); ++i) stayOwners_.push_back(pair.stayEvent);
      events_[pair.stayEvent].pointCount += static_cast<uint32_t>(stayPoints_.size() - before);
    }
    // Say 2 points are already queued and two Stays, X and Y, have 3 and 1. X starts at 2, Y at 5,
    // and the list grows to 6. Points met as X, Y, X, X then land at 2, 5, 3 and 4, so each
    // event's points lie together.
    auto next = static_cast<uint32_t>(points_.size());
    for (size_t i = firstStay; i < events_.size(); ++i) {
      events_[i].firstPoint = next;
      next += events_[i].pointCount;
      events_[i].pointCount = 0;  // counts again as the points are placed
    }
    points_.resize(next);
    for (size_t i = 0; i < stayPoints_.size(); ++i) {
      ContactEvent& e = events_[stayOwners_[i]];
      points_[e.firstPoint + e.pointCount++] = stayPoints_[i];
    }
    stayOwners_.clear();
  }

  b2World world_;
  b2Body* ground_ = nullptr;  // the other end of hinges pinned to the world
  uint32_t nextId_ = 1;
  // Bit c of row r says whether layers r and c collide. SetLayerCollision keeps the matrix
  // symmetric.
  uint16_t layerMasks_[kLayerCount];
  std::unordered_map<BodyId, BodyRec> bodies_;
  std::unordered_map<ColliderId, ColliderRec> colliders_;
  std::unordered_map<JointId, b2RevoluteJoint*> joints_;
  Pairs pairs_;
  std::vector<Pairs::node_type> sparePairs_;
  std::vector<ContactEvent> events_;
  std::vector<ContactPoint> points_;  // the queued events' points, each event's together
  // Scratch of every step, kept with its room: Stay points as met, and the event each belongs to.
  std::vector<ContactPoint> stayPoints_;
  std::vector<size_t> stayOwners_;
  uint64_t stepCount_ = 0;
  bool inStep_ = false;
};

}  // namespace

// The class is local to this unit, so this is how a world is made. The caller owns it, and
// destroying it frees the bodies, fixtures and joints without queuing events.
std::unique_ptr<PhysicsWorld> CreateBox2DWorld() { return std::make_unique<Box2DWorld>(); }

}  // namespace sledrun
