// A scene with a real Box2D world and small builders for the bodies and grounds the physics tests use.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/backends.h"
#include "platform/engine/box_collider.h"
#include "platform/engine/circle_collider.h"
#include "platform/engine/collider.h"
#include "platform/engine/contact.h"
#include "platform/engine/edge_collider.h"
#include "platform/engine/physics2d.h"
#include "platform/engine/physics_system.h"
#include "platform/engine/polygon_collider.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/scene.h"

namespace sledrun {

// Writes down every contact and trigger call its object receives.
class ContactLog : public Component {
 public:
  struct Entry {
    std::string kind;  // "enter", "stay", "exit", "trigger-enter", "trigger-exit"
    Collider* other = nullptr;
    Collider* ours = nullptr;
    std::vector<ContactPoint> contacts;
    Vec2 relativeVelocity;
  };
  std::vector<Entry> entries;

  void OnCollisionEnter(const Collision& c) override { Add("enter", c); }
  void OnCollisionStay(const Collision& c) override { Add("stay", c); }
  void OnCollisionExit(const Collision& c) override { Add("exit", c); }
  void OnTriggerEnter(Collider& other) override { entries.push_back({"trigger-enter", &other, nullptr, {}, {}}); }
  void OnTriggerExit(Collider& other) override { entries.push_back({"trigger-exit", &other, nullptr, {}, {}}); }

  int Count(const std::string& kind) const {
    int n = 0;
    for (const Entry& e : entries) n += e.kind == kind;
    return n;
  }
  // The kinds in order, with repeated "stay" entries folded into one.
  std::vector<std::string> Story() const {
    std::vector<std::string> out;
    for (const Entry& e : entries)
      if (out.empty() || out.back() != e.kind || e.kind != "stay") out.push_back(e.kind);
    return out;
  }

 private:
  void Add(const char* kind, const Collision& c) {
    entries.push_back({kind, c.collider, c.otherCollider, c.contacts, c.relativeVelocity});
  }
};

class PhysicsTest : public ::testing::Test {
 public:
  static constexpr float kStep = 1.0f / 120.0f;

  PhysicsTest() : physics(AttachBox2DPhysics(scene)) {}

  // A static box ground whose top face is at y = top.
  Object* Ground(float top = 0, float width = 100, int layer = 0) {
    Object* g = scene.CreateObject("ground");
    g->layer = layer;
    g->SetPosition({0, top - 0.5f, 0});
    g->AddComponent<BoxCollider>()->size = {width, 1};
    return g;
  }

  Rigidbody* Ball(Vec2 at, float radius = 0.5f, int layer = 0) {
    Object* o = scene.CreateObject("ball");
    o->layer = layer;
    o->SetPosition({at.x, at.y, 0});
    Rigidbody* rb = o->AddComponent<Rigidbody>();
    o->AddComponent<CircleCollider>()->radius = radius;
    return rb;
  }

  Rigidbody* Crate(Vec2 at, Vec2 size = {1, 1}) {
    Object* o = scene.CreateObject("crate");
    o->SetPosition({at.x, at.y, 0});
    Rigidbody* rb = o->AddComponent<Rigidbody>();
    o->AddComponent<BoxCollider>()->size = size;
    return rb;
  }

  // Frames of one physics step each, so that every frame advances the world exactly once.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) scene.Frame(kStep);
  }
  void Seconds(float s) { Steps(static_cast<int>(s * 120.0f + 0.5f)); }

  Scene scene;
  std::unique_ptr<PhysicsSystem> physics;
};

}  // namespace sledrun
