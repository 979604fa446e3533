// The forest and the background rows as the build leaves them, and how the rows grow during a run.
#include <gtest/gtest.h>

#include <string>

#include "audio/forest_sound_controller.h"
#include "core/state.h"
#include "level/background.h"
#include "level/finish_trigger.h"
#include "level/launch_pad.h"
#include "level/parallaxer.h"
#include "level/pine_tree.h"
#include "platform/engine/drawable.h"
#include "level/game_world.h"
#include "platform/engine/camera.h"

namespace sledrun {
namespace {

// The trees are placed before the launch pad, the finish and the wall: without them, probes meet what the
// trees' probes met.
void AsTheTreesSawIt(GameWorld& w) {
  Level& level = w.level();
  w.scene().Destroy(&level.launchPad->gameObject());
  w.scene().Destroy(level.finishTrigger->main.get());
  for (Object* child : level.gameObject().children())
    if (child->name == "WallCliff") w.scene().Destroy(child);
  // Carries out the destroys requested above, so that a probe made right after this call can no
  // longer meet those objects.
  w.scene().FlushDestroyed();
}

// A miss fails the test but still returns 0, so the caller goes on. Any comparison made with that
// 0 may then report a second failure, which says nothing about the scenery.
float GroundAt(GameWorld& w, float x) {
  const RaycastHit hit = w.builder().GroundProbe(x, Layers::kGroundMask);
  EXPECT_TRUE(hit) << "nothing under x " << x;
  return hit ? hit.point.y : 0;
}

// Looks at direct children only and picks them by component. The trunks share a container with the
// pines and carry no PineTree, and the trunk count below relies on that.
std::vector<const Object*> Pines(const Object* parent) {
  std::vector<const Object*> out;
  for (const Object* c : parent->children())
    if (c->GetComponent<PineTree>()) out.push_back(c);
  return out;
}

// The parameter is the level number handed to GameWorld, so each TEST_P builds its own world for
// every level listed at the instantiation.
class Scenery : public ::testing::TestWithParam<int> {};

TEST_P(Scenery, PinesBehindTheRoadStandOnlyWhereTheGroundDoesNotFallAway) {
  GameWorld w(GetParam());
  AsTheTreesSawIt(w);
  const auto pines = Pines(w.level().nearBackgroundContainer.get());
  ASSERT_FALSE(pines.empty());
  for (const Object* p : pines) {
    const Vec3 at = p->position();
    SCOPED_TRACE(testing::Message() << "pine at x " << at.x);
    EXPECT_GE(at.z, 10);
    EXPECT_LE(at.z, 20);
    EXPECT_GE(p->localScale().y, 6 - 1e-4f);
    EXPECT_LE(p->localScale().y, 9 + 1e-4f);
    // A pine stands raycastFix away from the x whose ground was judged. Taking the offset off
    // again gives the probe x. Probing at the pine's own x could meet other ground than the
    // placement did.
    const float x = at.x - w.builder().raycastFix;
    const float here = GroundAt(w, x);
    // Only drops count, and a drop of exactly 4 already fails: with ground at -30 under the pine,
    // both sides must lie above -34. Ground that rises on either side is accepted at any height.
    for (float side : {-10.0f, 10.0f}) EXPECT_GT(GroundAt(w, x + side), here - 4) << side << " away the ground drops more than 4";
  }
}

TEST_P(Scenery, TrunksStandLeftToRightBehindTheRoadAndTheForestHearsExactlyThem) {
  GameWorld w(GetParam());
  AsTheTreesSawIt(w);
  const auto& trunks = w.level().treeTrunks;
  ASSERT_FALSE(trunks.empty());
  // Every child of the container is either a pine or a listed trunk. Anything else parented there
  // would break this count.
  EXPECT_EQ(trunks.size(), w.level().nearBackgroundContainer->ChildCount() -
                               Pines(w.level().nearBackgroundContainer.get()).size());
  float lastX = -1e9f;
  for (const Ref<Object>& t : trunks) {
    const Vec3 at = t->position();
    // Strictly greater, so two trunks may not share an x. The start value lies far left of any
    // road, which lets the first trunk pass.
    EXPECT_GT(at.x, lastX);
    lastX = at.x;
    EXPECT_GE(at.z, 3);
    EXPECT_LE(at.z, 20);
    EXPECT_GE(t->localScale().y, 24 - 1e-4f);
    EXPECT_LE(t->localScale().y, 29.1f);
    const float ground = GroundAt(w, at.x);
    // The origin of a trunk is sunk into the ground by 5 to 15 units: over ground at -30 its y
    // lies between -45 and -35.
    EXPECT_GE(ground - at.y, 5 - 1e-3f);
    EXPECT_LE(ground - at.y, 15 + 1e-3f);
  }
  // Equal sizes are asserted first because the loop indexes both lists. It then compares the
  // objects themselves, so the sound controller must hold the same trunks in the same order and
  // not merely as many.
  ASSERT_EQ(w.g().forestSoundController->treeTrunks.size(), trunks.size());
  for (size_t i = 0; i < trunks.size(); ++i) EXPECT_EQ(w.g().forestSoundController->treeTrunks[i].get(), trunks[i].get());
}

TEST_P(Scenery, EveryBackgroundRowReachesBeyondTheViewAndEveryPineHasItsDrift) {
  GameWorld w(GetParam());
  const Background& bg = *w.level().background;
  for (auto row : {Background::kNearHills, Background::kFarHills, Background::kMountains}) {
    SCOPED_TRACE(testing::Message() << "row " << row);
    const auto& elements = bg.Elements(row);
    ASSERT_FALSE(elements.empty());
    // Growth is measured from lastElementinLayer, so it has to be the element at the back of the
    // list. If the two drifted apart, a row would grow from the wrong place.
    EXPECT_EQ(elements.back().get(), bg.lastElementinLayer[row].get());
    // The first frame has moved the background onto the camera: the fill's rule is in its own frame.
    const Object& last = elements.back()->gameObject();
    EXPECT_GT(last.localPosition().x, 20);
  }
  for (const Wave& strip : w.level().wavesForeground)
    for (const Object* p : Pines(strip.go.get())) EXPECT_EQ(p->ChildCount(), 2u) << "the drift placer and the drift";
}

TEST_P(Scenery, ProbesOfARowAnswerWhatEachProbeAnswersAlone) {
  GameWorld w(GetParam());
  // Past both ends of the road too, where the answer is nothing, and across the gaps between segments.
  const int first = -20, end = static_cast<int>(w.level().roadLengthFull) + 20;
  std::vector<RaycastHit> row;
  w.builder().GroundProbes(first, end, Layers::kGroundMask, row);
  ASSERT_EQ(row.size(), static_cast<size_t>(end - first));
  int misses = 0;
  for (int x = first; x < end; ++x) {
    SCOPED_TRACE(testing::Message() << "x " << x);
    const RaycastHit alone = w.builder().GroundProbe(static_cast<float>(x), Layers::kGroundMask);
    const RaycastHit& inRow = row[static_cast<size_t>(x - first)];
    // The comparisons are exact on purpose: a row of probes has to give the very values of the
    // single probe. Misses are compared too, so their unused fields must agree as well.
    EXPECT_EQ(inRow.collider, alone.collider);
    EXPECT_EQ(inRow.point.x, alone.point.x);
    EXPECT_EQ(inRow.point.y, alone.point.y);
    EXPECT_EQ(inRow.normal.x, alone.normal.x);
    EXPECT_EQ(inRow.normal.y, alone.normal.y);
    if (!alone) ++misses;
  }
  // Makes sure the loop really covered the case of no ground. Without a miss in the range,
  // agreement on empty answers would go untested.
  EXPECT_GT(misses, 0) << "the row reaches past the road";
}

INSTANTIATE_TEST_SUITE_P(Levels, Scenery, ::testing::Values(0, 6, 17),
                         [](const auto& info) { return "level_" + std::to_string(info.param); });

TEST(SceneryStrip, AStripOfOneHundredAndSixtyVerticesOrFewerGetsNoTreesAndDrawsNothing) {
  GameWorld w(2);
  Object* strip = w.scene().CreateObject("strip");
  for (size_t verts : {0u, 2u, 160u}) {
    Wave wave;
    wave.go = strip;
    wave.verts.assign(verts, Vec3{});
    // A fresh Random with the same seed tells which value comes first. If planting took even one
    // draw, the scene's generator would be a step ahead and the check below would see another
    // value.
    w.scene().random().Seed(7);
    const float expectedNext = Random(7).Value();
    w.builder().CreateForegroundPineTrees({wave});
    EXPECT_EQ(strip->ChildCount(), 0u) << verts << " vertices";
    EXPECT_EQ(w.scene().random().Value(), expectedNext) << verts << " vertices: a draw was made";
  }
  Wave longer;
  longer.go = strip;
  longer.verts.assign(162, Vec3{});  // one candidate vertex, number 80
  int planted = 0;
  // Planting is a matter of chance, so seeds are tried until one plants. The loop stops at the
  // first success and the strip was empty until then, so the count holds the trees of a single
  // call.
  for (std::uint32_t seed = 0; seed < 200 && planted == 0; ++seed) {
    w.scene().random().Seed(seed);
    w.builder().CreateForegroundPineTrees({longer});
    planted = static_cast<int>(strip->ChildCount());
  }
  EXPECT_EQ(planted, 1) << "the one candidate of a 162-vertex strip is planted on some seeds";
}

TEST(BackgroundRows, GrowOnlyDuringARunAndClearEmptiesThem) {
  GameWorld w(6);
  Background& bg = *w.level().background;
  Object& near = bg.lastElementinLayer[Background::kNearHills]->gameObject();
  // Pulls the last hill back to 19, short of the 20 that the fill reaches, so that the row is due
  // to grow at the next frame.
  near.SetLocalPosition({19, near.localPosition().y, near.localPosition().z});
  const size_t before = bg.Elements(Background::kNearHills).size();
  w.scene().Frame(1.0f / 120);
  EXPECT_EQ(bg.Elements(Background::kNearHills).size(), before) << "in the menu nothing is added";
  w.g().gameState = State::game;
  w.scene().Frame(1.0f / 120);
  // One frame adds one element here: the new hill lands past 20 at once, so the row is long enough
  // again.
  ASSERT_EQ(bg.Elements(Background::kNearHills).size(), before + 1);
  const Object& added = bg.lastElementinLayer[Background::kNearHills]->gameObject();
  // The gap to the previous hill is 10 to 15 units, so from 19 the new one comes to stand between
  // 29 and 34.
  EXPECT_GE(added.localPosition().x, 19 + 10 - 1e-4f);
  EXPECT_LE(added.localPosition().x, 19 + 15 + 1e-4f);

  // The state is still that of a run, so growth stays allowed. What keeps the rows empty is that
  // no last element is left to measure from. The children are counted only after a frame has
  // passed.
  bg.Clear();
  w.scene().Frame(1.0f / 120);
  EXPECT_EQ(bg.gameObject().ChildCount(), 0u);
  EXPECT_FALSE(bg.lastElementinLayer[Background::kNearHills]);
  w.scene().Frame(1.0f / 120);
  EXPECT_EQ(bg.gameObject().ChildCount(), 0u) << "an empty background stays empty";
}

TEST(BackgroundRows, FollowTheCameraAndItsZoomAtFortyPercent) {
  GameWorld w(6);
  Object& camera = Camera::Main(w.scene())->gameObject();
  Camera::Main(w.scene())->orthographicSize = 10;
  camera.SetPosition({123, -45, -10});
  // A frame of zero length still lets the background follow the camera, while no time passes for
  // anything that moves.
  w.scene().Frame(0.0f);
  const Object& bg = w.level().background->gameObject();
  EXPECT_NEAR(bg.position().x, camera.position().x, 1e-4f);
  EXPECT_NEAR(bg.position().y, camera.position().y, 1e-4f);
  EXPECT_NEAR(bg.localScale().x, 1.4f, 1e-5f);
}

}  // namespace
}  // namespace sledrun

#include "platform/engine/frame_builder.h"

namespace sledrun {
namespace {

// The forest on screen costs its triangles, not a draw call a tree: the scenery's renderers fall into the
// batches the frame has anyway.
TEST(SceneryBatches, AForestInViewAddsRenderersButNoBatches) {
  GameWorld w(6);
  Level& level = w.level();
  w.scene().Frame(1.0f / 120);  // the pines' drifts
  Camera& camera = *Camera::Main(w.scene());
  float y = 0;
  ASSERT_TRUE(RoadHeightAt(level, 150, y));
  // The background is placed by the camera, so the zero-length frame below has to run before the
  // first build. Otherwise the hills would still stand where the previous camera position put
  // them.
  camera.gameObject().SetPosition({150, y + 2, -10});
  camera.orthographicSize = 8;
  w.scene().Frame(0.0f);

  FrameBuilder builder;
  RenderFrame with, without;
  builder.Build(w.scene(), {1280, 720}, with);
  // Works on a copy, because the hills and the foreground pines are appended to it.
  std::vector<Object*> scenery(level.nearBackgroundContainer->children());
  for (Object* bg : level.background->gameObject().children()) scenery.push_back(bg);
  for (const Wave& strip : level.wavesForeground)
    for (Object* c : strip.go->children())
      if (c->GetComponent<PineTree>()) scenery.push_back(c);
  // No frame runs between the two builds, so the scenery being switched off is the only difference
  // between them.
  for (Object* o : scenery) o->SetActive(false);
  builder.Build(w.scene(), {1280, 720}, without);

  EXPECT_GE(with.renderers - without.renderers, 8) << "the view should hold a forest";
  // One batch more is tolerated: if the view takes 12 batches without the forest, it may take 13
  // with it, however many trees are in sight.
  EXPECT_LE(with.batches.size(), without.batches.size() + 1);
}

}  // namespace
}  // namespace sledrun
