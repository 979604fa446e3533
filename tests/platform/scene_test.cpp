// The frame order, deferred destroy, Ref<T>, templates and lookups of the scene graph.
#include "platform/engine/scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "case_name.h"
#include "platform/engine/scene_registry.h"

namespace sledrun {
namespace {

// Shared by the components and the stepper below, so that one list shows how their calls
// interleave. Tests clear it to look at a single stretch of calls.
std::vector<std::string> g_log;

class Recorder : public Component {
 public:
  explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
  void Awake() override { g_log.push_back(tag_ + ".Awake"); }
  void Start() override { g_log.push_back(tag_ + ".Start"); }
  void FixedUpdate() override { g_log.push_back(tag_ + ".Fixed"); }
  void Update() override {
    g_log.push_back(tag_ + ".Update");
    // The sequence is started once, from the first Update. Without the flag every frame would add
    // another endless sequence, and the number of Seq entries would grow.
    if (!started_) {
      started_ = true;
      StartSequence(Body());
    }
  }
  void LateUpdate() override { g_log.push_back(tag_ + ".Late"); }
  void OnDestroy() override { g_log.push_back(tag_ + ".Destroy"); }
  // Logs once, then waits for the next frame, without end. In the frame log its entry falls
  // between Update and LateUpdate.
  Sequence Body() {
    for (;;) {
      g_log.push_back(tag_ + ".Seq");
      co_await WaitFrame();
    }
  }

 private:
  std::string tag_;
  bool started_ = false;
};

class Stepper : public PhysicsStepper {
 public:
  // Ignores the length of the step; one entry for each call is enough to count the steps and to
  // place them among the component calls.
  void Step(float) override { g_log.push_back("physics"); }
};

class SceneTest : public ::testing::Test {
 protected:
  // The log outlives a single test, so whatever an earlier one wrote has to go first.
  void SetUp() override { g_log.clear(); }
  Scene scene;
};

TEST_F(SceneTest, ARegistryDropsItsRemovedItemsKeepingTheOthersInTheirOrder) {
  int items[6] = {0, 1, 2, 3, 4, 5};
  auto listed = [&] {
    std::vector<int> out;
    for (const int* i : SceneRegistry<int>::All(scene)) out.push_back(*i);
    return out;
  };
  for (int& i : items) SceneRegistry<int>::Add(scene, &i);
  SceneRegistry<int>::Remove(scene, &items[4]);
  SceneRegistry<int>::Remove(scene, &items[1]);
  // Listed again before the list is read, as a new renderer made where a freed one lived would be.
  SceneRegistry<int>::Add(scene, &items[1]);
  // The item added again goes to the end and does not return to its old place between 0 and 2. It
  // appears once, so the earlier removal must not take away the new entry.
  EXPECT_EQ(listed(), (std::vector<int>{0, 2, 3, 5, 1}));
  SceneRegistry<int>::Remove(scene, &items[0]);
  SceneRegistry<int>::Remove(scene, &items[5]);
  EXPECT_EQ(listed(), (std::vector<int>{2, 3, 1}));
  for (int i : {2, 3, 1}) SceneRegistry<int>::Remove(scene, &items[i]);
  EXPECT_TRUE(SceneRegistry<int>::All(scene).empty());
}

TEST_F(SceneTest, FrameRunsStepsInOrder) {
  Stepper stepper;
  scene.SetPhysicsStepper(&stepper);
  scene.CreateObject("a")->AddComponent<Recorder>("a");
  // Awake runs inside AddComponent, before any frame. Start waits for the next frame, as the log
  // below shows.
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake"}));
  g_log.clear();
  // A frame of 1/120 s is exactly one physics step, so FixedUpdate and the stepper appear once
  // each, with the component ahead of the stepper.
  scene.Frame(1.0f / 120.0f);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.Start", "a.Fixed", "physics", "a.Update", "a.Seq", "a.Late"}));
  g_log.clear();
  scene.Frame(1.0f / 120.0f);
  // The sequence started during Update ran to its first wait at once, then resumes one frame later.
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.Fixed", "physics", "a.Update", "a.Seq", "a.Late"}));
}

// Takes part in no per-frame step.
class Quiet : public Component {};

// Only its Update does anything.
class UpdateOnly : public Component {
 public:
  explicit UpdateOnly(std::string tag) : tag_(std::move(tag)) {}
  void Update() override { g_log.push_back(tag_); }

 private:
  std::string tag_;
};

TEST_F(SceneTest, ComponentsThatTakeNoPartInAStepLeaveTheOthersInCreationOrder) {
  // Steppers between quiet components, one of them quiet in Update only.
  for (const char* tag : {"a", "b", "c"}) {
    scene.CreateObject("quiet")->AddComponent<Quiet>();
    scene.CreateObject(tag)->AddComponent<UpdateOnly>(tag);
  }
  Object* late = scene.CreateObject("late");
  late->AddComponent<Recorder>("late");
  auto updates = [&] {
    g_log.clear();
    scene.Frame(1.0f / 120.0f);
    // Keeps the one-letter tags of UpdateOnly and the Update of the late object; the rest of the
    // Recorder's entries are longer than one character and are dropped.
    std::erase_if(g_log, [](const std::string& s) { return s.size() > 1 && s != "late.Update"; });
    return g_log;
  };
  using Log = std::vector<std::string>;
  EXPECT_EQ(updates(), (Log{"a", "b", "c", "late.Update"}));
  // The first frame also runs Start for the new components. The second shows that the order holds
  // once nothing is waiting.
  EXPECT_EQ(updates(), (Log{"a", "b", "c", "late.Update"}));
  scene.CreateObject("d")->AddComponent<UpdateOnly>("d");
  // Destroyed before the frame and not flushed, so b is still in the scene when its Update would
  // have come.
  scene.Destroy(scene.Find("b"));
  // A destroyed component has no more steps; a new one comes last, after the ones already passed over.
  EXPECT_EQ(updates(), (Log{"a", "c", "late.Update", "d"}));
  EXPECT_EQ(updates(), (Log{"a", "c", "late.Update", "d"}));
}

TEST_F(SceneTest, PhysicsKeepsItsOwnRateAndStopsWhenPaused) {
  Stepper stepper;
  scene.SetPhysicsStepper(&stepper);
  // The scene has no components in this test, so the stepper is the one thing that writes to the
  // log.
  auto steps = [&] { return std::count(g_log.begin(), g_log.end(), "physics"); };
  scene.Frame(1.0f / 30.0f);  // four physics steps fit in a 30 Hz frame
  EXPECT_EQ(steps(), 4);
  g_log.clear();
  scene.Frame(1.0f / 240.0f);  // half a step: none yet
  scene.Frame(1.0f / 240.0f);  // the other half: one
  EXPECT_EQ(steps(), 1);
  g_log.clear();
  // At normal speed the ten frames below would make twenty steps; with a time scale of 0 no time
  // builds up for physics.
  scene.time().timeScale = 0;
  for (int i = 0; i < 10; ++i) scene.Frame(1.0f / 60.0f);
  EXPECT_EQ(steps(), 0);
}

TEST_F(SceneTest, DestroyTakesEffectAtFrameEndAndEmptiesRefs) {
  Object* parent = scene.CreateObject("parent");
  Object* child = scene.CreateObject("child", parent);
  auto* rec = child->AddComponent<Recorder>("c");
  Ref<Object> parentRef(parent);
  Ref<Recorder> recRef(rec);
  // One frame runs first so that the component has started and its sequence is waiting. A later
  // step from either would then show in the log.
  scene.Frame(0.01f);
  g_log.clear();

  scene.Destroy(parent);
  // Destroy only marks the objects: references still hold and the child is marked along with its
  // parent, but Find already passes over them.
  EXPECT_TRUE(parentRef);
  EXPECT_TRUE(child->IsDestroying());
  EXPECT_EQ(scene.Find("child"), nullptr);
  // Here the objects really go. OnDestroy is called, and references to the object and to the
  // component of its child both become empty.
  scene.FlushDestroyed();
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(recRef);
  EXPECT_EQ(g_log, (std::vector<std::string>{"c.Destroy"}));
  g_log.clear();
  scene.Frame(0.01f);
  EXPECT_TRUE(g_log.empty()) << "a destroyed component got a step";
}

TEST_F(SceneTest, DestroyedComponentGetsNoStepsInTheRestOfItsFrame) {
  auto* a = scene.CreateObject("a")->AddComponent<Recorder>("a");
  scene.Frame(0.01f);
  g_log.clear();
  scene.Destroy(&a->gameObject());
  // The frame begins with the object already marked, skips all its steps including the waiting
  // sequence, and removes it at the end, so OnDestroy is the one entry.
  scene.Frame(0.01f);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.Destroy"}));
}

TEST_F(SceneTest, TemplateWakesComponentsAfterTheTreeIsBuilt) {
  struct Reader : Component {
    // The starting values tell the failures apart: -1 means Awake did not run, 0 that it ran
    // before the value was set, and 7 that it ran after the template returned.
    int seen = -1;
    int value = 0;
    void Awake() override { seen = value; }
  };
  Template tpl = [](Scene& s) {
    Object* root = s.CreateObject("pfb_Thing");
    auto* r = s.CreateObject("inner", root)->AddComponent<Reader>();
    r->value = 7;  // an authored value set after AddComponent must be visible in Awake
    return root;
  };
  // The position is applied to the root that the template returns. The second call gives none, and
  // its root stays at the origin.
  Object* a = scene.Instantiate(tpl, Vec3{3, 4, 0});
  Object* b = scene.Instantiate(tpl);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->FindChild("inner")->GetComponent<Reader>()->seen, 7);
  EXPECT_EQ(a->position(), (Vec3{3, 4, 0}));
  EXPECT_EQ(b->position(), (Vec3{0, 0, 0}));
}

TEST_F(SceneTest, FindSkipsInactiveObjects) {
  Object* screens = scene.CreateObject("screens");
  Object* menu = scene.CreateObject("scr_Main", screens);
  EXPECT_EQ(scene.Find("scr_Main"), menu);
  screens->SetActive(false);
  EXPECT_EQ(scene.Find("scr_Main"), nullptr);
  // Switching off the parent hides the menu from Find but leaves its own flag set, so activeSelf
  // and activeInHierarchy differ. FindChild, asked of the inactive parent, still returns it.
  EXPECT_EQ(scene.FindIncludingInactive("scr_Main"), menu);
  EXPECT_FALSE(menu->activeInHierarchy());
  EXPECT_TRUE(menu->activeSelf());
  EXPECT_EQ(screens->FindChild("scr_Main"), menu);
  EXPECT_EQ(screens->FindChild("missing"), nullptr);
}

// Reads, while told it is switched off, whether a component further down is still active.
class ChildWatcher : public Component {
 public:
  explicit ChildWatcher(Component* w) : watched(w) {}
  // Not owned; it has to outlive the calls below, which it does as part of the same scene.
  Component* watched;
  // One entry for each call of OnEnable or OnDisable, in the order they came.
  std::vector<bool> seenActive;
  void OnDisable() override { seenActive.push_back(watched->IsActiveAndEnabled()); }
  void OnEnable() override { seenActive.push_back(watched->IsActiveAndEnabled()); }
};

TEST_F(SceneTest, ActiveInTheHierarchyFollowsEveryChangeAboveAnObject) {
  // root > mid > leaf, and a loose object to move things under.
  Object* root = scene.CreateObject("root");
  Object* mid = scene.CreateObject("mid", root);
  Object* leaf = scene.CreateObject("leaf", mid);
  Object* loose = scene.CreateObject("loose");
  Component* c = leaf->AddComponent<Recorder>("leaf");
  struct Case {
    const char* what;
    std::function<void()> change;
    bool leafActive;
  };
  // The rows form one story: each change acts on the state left by the rows before it, so they
  // cannot be reordered or run alone.
  const Case cases[] = {
      {"the root switched off", [&] { root->SetActive(false); }, false},
      {"mid switched off under an inactive root", [&] { mid->SetActive(false); }, false},
      {"the root on again, mid still off", [&] { root->SetActive(true); }, false},
      {"mid on again", [&] { mid->SetActive(true); }, true},
      {"mid moved under an active loose object", [&] { mid->SetParent(loose); }, true},
      {"the loose object switched off", [&] { loose->SetActive(false); }, false},
      {"leaf moved back under the active root", [&] { leaf->SetParent(root); }, true},
      {"leaf moved under mid, below the inactive loose object", [&] { leaf->SetParent(mid); }, false},
      {"mid switched off and on, its parent still off", [&] { mid->SetActive(false), mid->SetActive(true); }, false},
      {"the loose object on again", [&] { loose->SetActive(true); }, true},
      {"leaf itself switched off", [&] { leaf->SetActive(false); }, false},
  };
  for (const Case& k : cases) {
    k.change();
    EXPECT_EQ(leaf->activeInHierarchy(), k.leafActive) << k.what;
    // The component stays enabled throughout, so its answer has to match that of its object in
    // every row.
    EXPECT_EQ(c->IsActiveAndEnabled(), k.leafActive) << k.what;
  }

  // Told of a change, a component already reads the new state everywhere below it.
  Object* top = scene.CreateObject("top");
  Object* below = scene.CreateObject("below", scene.CreateObject("between", top));
  auto* watcher = top->AddComponent<ChildWatcher>(below->AddComponent<Recorder>("below"));
  top->SetActive(false);
  top->SetActive(true);
  // The first entry comes from being added to an active object, the next two from switching it off
  // and on. Two levels down, a flag updated after the call would give the opposite value.
  EXPECT_EQ(watcher->seenActive, (std::vector<bool>{true, false, true}));
}

TEST_F(SceneTest, InactiveObjectGetsNoUpdateAndStartWaitsForActivation) {
  Object* o = scene.CreateObject("o");
  o->SetActive(false);
  o->AddComponent<Recorder>("o");
  // Cleared after the component is added, so the check below concerns the frame's steps and says
  // nothing about Awake.
  g_log.clear();
  scene.Frame(0.01f);
  EXPECT_TRUE(g_log.empty());
  o->SetActive(true);
  scene.Frame(0.01f);
  ASSERT_FALSE(g_log.empty());
  EXPECT_EQ(g_log.front(), "o.Start");
}

// Frames that start nobody skip the waiting components until something could have made one ready;
// each way of becoming active and enabled must still start it in the next frame.
TEST_F(SceneTest, AWaitingComponentStartsInTheFrameAfterAnyWayItBecomesActive) {
  struct Case {
    const char* name;
    // The lambdas in the table capture nothing, so they convert to plain function pointers and get
    // the objects of their row as arguments.
    void (*wait)(Object& holder, Object& o, Component& c);
    void (*wake)(Object& holder, Object& o, Component& c);
  };
  const Case cases[] = {
      {"its object switched on", [](Object&, Object& o, Component&) { o.SetActive(false); },
       [](Object&, Object& o, Component&) { o.SetActive(true); }},
      {"its parent switched on", [](Object& h, Object&, Component&) { h.SetActive(false); },
       [](Object& h, Object&, Component&) { h.SetActive(true); }},
      {"moved out from under an inactive parent", [](Object& h, Object&, Component&) { h.SetActive(false); },
       [](Object&, Object& o, Component&) { o.SetParent(nullptr); }},
      {"its enabled field set", [](Object&, Object&, Component& c) { c.enabled = false; },
       [](Object&, Object&, Component& c) { c.enabled = true; }},
  };
  for (const Case& c : cases) {
    Object* holder = scene.CreateObject("holder");
    Object* o = scene.CreateObject("o", holder);
    Component* rec = o->AddComponent<Recorder>("o");
    // The component is put on hold after Awake but before its first frame, so Start is still due.
    c.wait(*holder, *o, *rec);
    g_log.clear();
    scene.Frame(0.01f);
    // With two idle frames the component has already been passed over once, and waking it has to
    // bring it back into consideration.
    scene.Frame(0.01f);
    EXPECT_TRUE(g_log.empty()) << c.name;
    c.wake(*holder, *o, *rec);
    scene.Frame(0.01f);
    // Calling front on an empty vector is undefined, so an empty log is turned into a word that
    // can be compared and printed.
    EXPECT_EQ(g_log.empty() ? "nothing" : g_log.front(), "o.Start") << c.name;
    scene.Destroy(holder);
    // In the row that moves o out, destroying the holder no longer takes o along. In the other
    // rows o is already marked and is destroyed a second time here.
    scene.Destroy(o);
    scene.Frame(0.01f);
  }
}

struct TransformCase {
  const char* what;
  Vec3 parentPos;
  // In degrees, counter-clockwise when positive.
  float parentRot;
  Vec3 parentScale;
};

class TransformTest : public ::testing::TestWithParam<TransformCase> {};

void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_P(TransformTest, ReparentKeepingWorldPlacementAndPointRoundTrip) {
  const TransformCase& c = GetParam();
  Scene scene;
  Object* parent = scene.CreateObject("p");
  parent->SetLocalPosition(c.parentPos);
  parent->SetLocalRotation(c.parentRot);
  parent->SetLocalScale(c.parentScale);
  Object* o = scene.CreateObject("o");
  o->SetPosition({5, -2, 0.5f});
  o->SetRotation(30);
  // Keeps the world placement by working out new local values. Under the parent at (10, 3, 1)
  // turned by 90, the offset (-5, -5, -0.5) becomes local (-5, 5, -0.5), and the local rotation 30
  // - 90 = -60.
  o->SetParent(parent, true);
  ExpectNear(o->position(), {5, -2, 0.5f});
  // Under a stretched parent a turned child is sheared; only the position can be kept exactly.
  if (c.parentScale.x == c.parentScale.y) {
    EXPECT_NEAR(o->rotation(), 30, 1e-3f);
  }
  const Vec3 local{1.5f, -0.25f, 2};
  ExpectNear(o->InverseTransformPoint(o->TransformPoint(local)), local);
  // Moving the parent carries the child along.
  parent->SetLocalPosition(c.parentPos + Vec3{1, 0, 0});
  ExpectNear(o->position(), {6, -2, 0.5f});
}

// The stretched row is the one with unequal x and y scales, so it skips the rotation check. Each
// row's text is turned into the name of its test.
INSTANTIATE_TEST_SUITE_P(Parents, TransformTest,
                         ::testing::Values(TransformCase{"identity", {0, 0, 0}, 0, {1, 1, 1}},
                                           TransformCase{"moved and turned", {10, 3, 1}, 90, {1, 1, 1}},
                                           TransformCase{"stretched", {-4, 2, 0}, 0, {1.5f, 1, 1}},
                                           TransformCase{"turned and scaled", {2, 2, 0}, -12, {2, 2, 1}}),
                         [](const auto& info) { return testing::CaseName(info.param.what); });

TEST(ObjectUp, SetUpTurnsLocalYAlongTheGivenDirection) {
  Scene scene;
  Object* o = scene.CreateObject("o");
  o->SetUp({1, 0});
  // An unturned object's up is (0, 1); bringing it to (1, 0) takes a quarter turn clockwise, which
  // is negative here.
  EXPECT_NEAR(o->rotation(), -90, 1e-3f);
  EXPECT_NEAR(o->up().x, 1, 1e-5f);
  o->SetUp({-0.1f, 1});
  // The direction need not have length 1. It is divided by its length, the square root of 0.01 +
  // 1, which gives about -0.0995.
  EXPECT_NEAR(o->up().x, -0.1f / std::sqrt(1.01f), 1e-5f);
  // For a turn t the local x axis is (cos t, sin t) and up is (-sin t, cos t), so the y of the one
  // is the negated x of the other.
  EXPECT_NEAR(o->TransformDirection({1, 0}).y, -o->up().x, 1e-5f);
}

TEST(ObjectParent, WithoutKeepingWorldTheLocalValuesStay) {
  Scene scene;
  Object* parent = scene.CreateObject("p");
  parent->SetLocalPosition({10, 0, 0});
  Object* o = scene.CreateObject("o");
  o->SetLocalPosition({1, 1, 0});
  // With false the local values are kept, so the object jumps from (1, 1) to (11, 1) in the world.
  o->SetParent(parent, false);
  EXPECT_EQ(o->localPosition(), (Vec3{1, 1, 0}));
  EXPECT_EQ(o->position(), (Vec3{11, 1, 0}));
  EXPECT_EQ(parent->ChildCount(), 1u);
  // With true the world position is kept instead, so leaving the parent does not move the object
  // back to (1, 1).
  o->SetParent(nullptr, true);
  EXPECT_EQ(parent->ChildCount(), 0u);
  EXPECT_EQ(o->position(), (Vec3{11, 1, 0}));
}

}  // namespace
}  // namespace sledrun
