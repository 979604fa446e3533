// The frame: starts, fixed physics steps, updates, sequences, late updates, then deferred destroys.
#include "platform/engine/scene.h"

#include <algorithm>
#include <cassert>

namespace sledrun {

Scene::Scene(Services services) : services_(services) {}

Scene::~Scene() {
  // Every object goes, as if destroyed in one last frame.
  for (Object* root : std::vector<Object*>(roots_)) Destroy(root);
  FlushDestroyed();
}

Object* Scene::CreateObject(std::string name, Object* parent) {
  owned_.push_back(std::make_unique<Object>(*this, std::move(name)));
  Object* o = owned_.back().get();
  roots_.push_back(o);
  if (parent) o->SetParent(parent, false);
  return o;
}

Object* Scene::Instantiate(const Template& t, Object* parent) {
  ++building_;
  Object* root = t(*this);
  --building_;
  assert(root && "a template must return its root");
  if (parent) root->SetParent(parent, true);
  WakePending();
  return root;
}

Object* Scene::Instantiate(const Template& t, Vec3 position, float rotation, Object* parent) {
  ++building_;
  Object* root = t(*this);
  --building_;
  assert(root && "a template must return its root");
  root->SetPosition(position);
  root->SetRotation(rotation);
  if (parent) root->SetParent(parent, true);
  WakePending();
  return root;
}

void Scene::Register(Component* c) {
  components_.push_back(c);
  for (StepList* list : {&fixedUpdaters_, &updaters_, &lateUpdaters_}) list->items.push_back(c);
  pendingAwake_.push_back(c);
  pendingStart_.push_back(c);
  ++startChanges_;
  if (building_ == 0) WakePending();
}

void Scene::WakePending() {
  // Awake may add components; they join the queue and wake in the same call.
  for (size_t i = 0; i < pendingAwake_.size(); ++i) {
    Component* c = pendingAwake_[i];
    if (c->awoken_) continue;
    c->awoken_ = true;
    ++startChanges_;
    c->Awake();
    if (c->IsActiveAndEnabled()) c->OnEnable();
  }
  pendingAwake_.clear();
}

void Scene::Destroy(Object* object) {
  if (!object || object->destroying_) return;
  MarkTree(*object);
  pendingDestroy_.push_back(object);
}

void Scene::MarkTree(Object& o) {
  // Recursion rather than a stack of our own: a destroy in a frame then allocates nothing.
  o.destroying_ = true;
  for (Object* c : o.children_) MarkTree(*c);
}

namespace {

// Depth first, parents before their children, as a walk by a stack would go; by recursion so that a
// lookup in a frame allocates nothing.
Object* FindIn(const std::vector<Object*>& objects, std::string_view name, bool includeInactive) {
  for (Object* o : objects) {
    if (o->IsDestroying() || (!includeInactive && !o->activeSelf())) continue;
    if (o->name == name) return o;
    if (Object* found = FindIn(o->children(), name, includeInactive)) return found;
  }
  return nullptr;
}

}  // namespace

Object* Scene::Find(std::string_view name) const { return FindIn(roots_, name, false); }

Object* Scene::FindIncludingInactive(std::string_view name) const { return FindIn(roots_, name, true); }

template <class Fn>
void Scene::ForEachActive(StepList& list, uint8_t idleStep, Fn&& fn) {
  if (list.idleSeen) {
    std::erase_if(list.items, [idleStep](Component* c) { return (c->idleSteps_ & idleStep) != 0; });
    list.idleSeen = false;
  }
  // Components added during this pass wait for the next one; removals happen only at frame end.
  const size_t count = list.items.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = list.items[i];
    if (c->started_ && !c->object_->destroying_ && c->IsActiveAndEnabled()) {
      fn(c);
      if (c->idleSteps_ & idleStep) list.idleSeen = true;
    }
  }
}

void Scene::RunStarts() {
  // A Start may add components; they are at the end of the list and start in this same pass, as
  // they would have in a walk over every component.
  // None of them can have become ready to start unless one woke, joined, or its activity or a
  // component's enabled flag changed since the last look: most frames there is nothing to look at.
  if (startChanges_ == startsSeen_ && WatchedChanges() == startsSeenWatched_) return;
  startsSeen_ = startChanges_;
  startsSeenWatched_ = WatchedChanges();
  bool startedAny = false;
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i];
    if (!c->started_ && c->awoken_ && !c->object_->destroying_ && c->IsActiveAndEnabled()) {
      c->started_ = true;
      startedAny = true;
      c->Start();
    }
  }
  // Components of inactive objects wait here for frames on end: most frames start nobody.
  if (startedAny) std::erase_if(pendingStart_, [](Component* c) { return c->started_; });
}

void Scene::Frame(float unscaledDelta) {
  time_.frameCount++;
  time_.unscaledDeltaTime = unscaledDelta;
  time_.realtimeSinceStartup += unscaledDelta;
  time_.deltaTime = std::min(unscaledDelta, time_.maximumDeltaTime) * time_.timeScale;
  time_.time += time_.deltaTime;

  RunStarts();

  // Physics keeps its own fixed rate on game time, so it stands still while the game is paused.
  fixedAccumulator_ += time_.deltaTime;
  const float fixedDt = time_.fixedDeltaTime;
  while (fixedAccumulator_ >= fixedDt) {
    fixedAccumulator_ -= fixedDt;
    ForEachActive(fixedUpdaters_, Component::kIdleFixedUpdate, [](Component* c) { c->FixedUpdate(); });
    if (physics_) physics_->Step(fixedDt);
  }
  time_.fixedAlpha = static_cast<float>(fixedAccumulator_ / fixedDt);

  ForEachActive(updaters_, Component::kIdleUpdate, [](Component* c) { c->Update(); });
  sequences_.ResumeDue();
  ForEachActive(lateUpdaters_, Component::kIdleLateUpdate, [](Component* c) { c->LateUpdate(); });
  FlushDestroyed();
}

void Scene::FreeObject(Object* o) {
  // Each child leaves this list as it is freed, so the first is always the next: no copy to walk.
  while (!o->children_.empty()) FreeObject(o->children_.front());
  for (auto& c : o->components_) {
    sequences_.StopAll(c.get());
    if (c->awoken_) {
      if (c->enabled && o->activeInHierarchy()) c->OnDisable();
      c->OnDestroy();
    }
  }
  auto& siblings = o->parent_ ? o->parent_->children_ : roots_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), o), siblings.end());
  o->parent_ = nullptr;
  o->StampHierarchy(NextStamp());
  o->UpdateActiveInHierarchy();
  o->life_.reset();  // every Ref to it reads empty from here on
  componentsRemoved_ = true;
}

void Scene::FlushDestroyed() {
  // OnDestroy may destroy more objects; keep going until nothing is pending.
  // The kept room, unless a flush inside an OnDestroy holds it: that one takes a buffer of its own.
  std::vector<Object*> batch = std::move(destroyBatch_);
  while (!pendingDestroy_.empty()) {
    batch.clear();
    batch.swap(pendingDestroy_);
    for (Object* o : batch) FreeObject(o);
  }
  batch.clear();
  destroyBatch_ = std::move(batch);
  if (!componentsRemoved_) return;
  componentsRemoved_ = false;
  auto gone = [](Component* c) { return c->object_->life_ == nullptr; };
  components_.erase(std::remove_if(components_.begin(), components_.end(), gone), components_.end());
  for (StepList* list : {&fixedUpdaters_, &updaters_, &lateUpdaters_}) std::erase_if(list->items, gone);
  pendingAwake_.erase(std::remove_if(pendingAwake_.begin(), pendingAwake_.end(), gone), pendingAwake_.end());
  std::erase_if(pendingStart_, gone);
  std::erase_if(owned_, [](const std::unique_ptr<Object>& o) { return o->life_ == nullptr; });
}

}  // namespace sledrun
