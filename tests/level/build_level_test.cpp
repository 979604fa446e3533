// The level builder: the chain of segments and cliffs, what stands on the road, the first two
// lessons, the palette choice, the event line, and that a level number always builds the same level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "audio/forest_sound_controller.h"
#include "core/layers.h"
#include "level/finish_trigger.h"
#include "level/tooltip_trigger.h"
#include "level/game_world.h"
#include "level/wave_generator.h"
#include "platform/engine/event_log.h"
#include "platform/engine/physics2d.h"
#include "platform/engine/polygon_collider.h"
#include "level/launch_pad.h"

namespace sledrun {
namespace {

// Builds levels through GameWorld and checks the finished objects, not the steps that made them.
// Heights on the road come from RoadHeightAt, which reads the segment meshes, so the tests need no
// physics probe of their own. A world has its first number built once it is constructed; later
// numbers go through Rebuild, which destroys the level before it. What must outlive a rebuild is
// therefore copied first, as Take does into a Snapshot.
std::vector<Object*> ChildrenNamed(const Object& parent, const std::string& prefix) {
  std::vector<Object*> out;
  // Searching backwards from position 0 can match only at the start of the name, so "Cliff_" takes
  // Cliff_L_0 and Cliff_R_0 but leaves out CliffShadow_0 and WallCliff.
  for (Object* c : parent.children())
    if (c->name.rfind(prefix, 0) == 0) out.push_back(c);
  return out;
}

Vec2 XY(Vec3 p) { return {p.x, p.y}; }

// The vertices and positions are values, but the palette is an address: two snapshots agree on it
// only if both builds picked the same entry of the table.
struct Snapshot {
  std::vector<std::vector<Vec3>> waves, strips;
  std::vector<Vec3> cliffs;
  float finishPosX;
  const Data::Palette* palette;
};

Snapshot Take(GameWorld& world) {
  Snapshot s;
  for (const Wave& w : world.level().waves) s.waves.push_back(w.verts);
  for (const Wave& w : world.level().wavesForeground) s.strips.push_back(w.verts);
  for (Object* c : ChildrenNamed(world.level().gameObject(), "Cliff_")) s.cliffs.push_back(c->position());
  s.finishPosX = world.level().finishPosX;
  s.palette = world.g().currentPalette;
  return s;
}

TEST(BuildLevelTest, SameNumberBuildsTheSameLevel) {
  GameWorld world(17);
  const Snapshot first = Take(world);
  // Another level in between changes the builder's state, so anything carried over from the
  // previous build would show in the second 17.
  world.Rebuild(6);
  world.Rebuild(17);
  const Snapshot again = Take(world);
  EXPECT_EQ(again.waves, first.waves);
  EXPECT_EQ(again.strips, first.strips);
  EXPECT_EQ(again.cliffs, first.cliffs);
  EXPECT_EQ(again.finishPosX, first.finishPosX);
  EXPECT_EQ(again.palette, first.palette);
}

TEST(BuildLevelTest, SegmentsChainWithTwelveUnitGapsAndCliffsAtEveryEnd) {
  GameWorld world(17);
  const Level& level = world.level();
  const Object& root = level.gameObject();
  ASSERT_EQ(level.waves.size(), 5u);
  for (size_t i = 0; i < level.waves.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "segment " << i);
    const Wave& w = level.waves[i];
    EXPECT_EQ(w.go->parent(), &root);
    EXPECT_EQ(w.go->layer, Layers::kRoad);
    EXPECT_EQ(level.wavesForeground[i].go->parent(), level.foregroundContainer.get());
    if (i > 0) {
      const Vec2 prev = level.waves[i - 1].vertexR;
      EXPECT_FLOAT_EQ(w.vertexL.x, prev.x + 12);
      EXPECT_FLOAT_EQ(w.vertexL.y, prev.y - 1);
    }
    Object* left = root.FindChild("Cliff_L_" + std::to_string(i));
    Object* right = root.FindChild("Cliff_R_" + std::to_string(i));
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->position(), (Vec3{w.vertexL.x, w.vertexL.y, -0.5f}));
    EXPECT_EQ(right->position(), (Vec3{w.vertexR.x, w.vertexR.y, -0.5f}));
    EXPECT_EQ(left->tag, "Cliff");
    EXPECT_NE(left->GetComponent<PolygonCollider>(), nullptr);
    Object* shadow = root.FindChild("CliffShadow_" + std::to_string(i));
    // Shadows belong to gaps, not segments: five segments have four gaps, so CliffShadow_0 to
    // CliffShadow_3 exist and CliffShadow_4 must not.
    if (i + 1 < level.waves.size()) {
      ASSERT_NE(shadow, nullptr);
      // The offset is in the right cliff's own space, so its scale and rotation count. In depth,
      // the cliff's -0.5 plus 1 gives the 0.5 expected below.
      const Vec3 expected = right->TransformPoint({0.35f, -0.8f, 1.0f});
      EXPECT_NEAR(shadow->position().x, expected.x, 1e-4f);
      EXPECT_NEAR(shadow->position().y, expected.y, 1e-4f);
      EXPECT_NEAR(shadow->position().z, 0.5f, 1e-6f);
    } else {
      EXPECT_EQ(shadow, nullptr) << "the last segment has no gap after it";
    }
  }
  // Stretched by 1.5, the strip is half a road longer than the road, which is the distance it
  // slides as the camera crosses the level.
  EXPECT_EQ(level.foregroundContainer->localScale().x, 1.5f);
}

TEST(BuildLevelTest, LastVertexLiesWhereTheSegmentLengthsPutIt) {
  // 64.5 + 3.5n - (R mod (n + 1)) past the finish line, from each segment's last sample at its length - 0.5.
  for (int N : {0, 6, 17}) {
    GameWorld world(N);
    const Level& level = world.level();
    const int n = static_cast<int>(level.waves.size()) - 1;
    const int R = static_cast<int>(level.roadLength);
    // With n gaps, the segments end at (n + 1) * (R / (n + 1) - 0.5) + 12n in whole-number
    // division, and the finish is at R + 8n - 65. For n = 4 and R = 803 a segment is 160 long, so
    // the road ends at 5 * 159.5 + 48 = 845.5 and the finish is at 770. The difference of 75.5
    // equals 64.5 + 14 - 3, where 3 is the remainder lost in the division.
    EXPECT_FLOAT_EQ(level.waves.back().vertexR.x - level.finishPosX, 64.5f + 3.5f * n - static_cast<float>(R % (n + 1)))
        << "level " << N;
  }
}

TEST(BuildLevelTest, LaunchPadFinishAndWallStandOnTheRoad) {
  GameWorld world(6);
  const Level& level = world.level();
  const Object& root = level.gameObject();

  ASSERT_TRUE(level.launchPad);
  EXPECT_TRUE(level.launchPad->rb_Arm);
  float ground;
  // RoadHeightAt leaves ground unset when no segment covers x, so the test has to stop here
  // instead of comparing against it.
  ASSERT_TRUE(RoadHeightAt(level, 20.05f, ground));
  const Vec3 pad = level.launchPad->gameObject().position();
  EXPECT_EQ(level.launchPad->gameObject().parent(), &root);
  EXPECT_NEAR(pad.x, 20.05f, 1e-4f);
  EXPECT_NEAR(pad.y, ground + 1, 1e-3f);
  EXPECT_EQ(pad.z, 0.5f);

  ASSERT_TRUE(level.finishTrigger);
  Object* finish = level.finishTrigger->main.get();
  ASSERT_NE(finish, nullptr);
  EXPECT_EQ(finish->parent(), &root);
  // The trigger component sits two levels below the object that is placed, so position and parent
  // are checked on main.
  EXPECT_EQ(&level.finishTrigger->gameObject(), finish->Child(0)->Child(0));
  ASSERT_TRUE(RoadHeightAt(level, level.finishPosX + world.builder().raycastFix, ground));
  EXPECT_NEAR(finish->position().x, level.finishPosX + world.builder().raycastFix, 1e-4f);
  EXPECT_NEAR(finish->position().y, ground - 0.1f, 1e-3f);
  // On the flat run-in (the simplified edge may lean by a hair towards the rise).
  EXPECT_NEAR(ground, (level.finishPosX - 20) * -0.1f, 0.01f);
  // The finish stands upright instead of leaning with the road; tilted to the 0.1 slope, this
  // would be about 0.995 and fail.
  EXPECT_NEAR(finish->up().y, 1.0f, 1e-4f);

  Object* wall = root.FindChild("WallCliff");
  ASSERT_NE(wall, nullptr);
  ASSERT_TRUE(RoadHeightAt(level, level.finishPosX + 35 + world.builder().raycastFix, ground));
  EXPECT_NEAR(wall->position().x, level.finishPosX + 35 + world.builder().raycastFix, 1e-4f);
  EXPECT_NEAR(wall->position().y, ground - 1, 1e-3f);
  EXPECT_EQ(wall->position().z, 1.0f);
  EXPECT_FLOAT_EQ(wall->localRotation(), -12.0f);
}

TEST(BuildLevelTest, LevelZeroTeachesTheJump) {
  GameWorld world(0);
  const Level& level = world.level();
  ASSERT_EQ(level.waves.size(), 1u);
  EXPECT_EQ(level.waves[0].length, 200.0f);
  // The finish is at the road length plus 8 for each extra segment, less 65; one segment of 200
  // gives 135.
  EXPECT_EQ(level.finishPosX, 135.0f);
  EXPECT_EQ(level.coinsContainer->ChildCount(), 0u);
  EXPECT_EQ(world.g().currentPalette, &world.data().paletteSet[0].palette[1]);

  Object* stones = level.stonesContainer.get();
  // The order of creation matters: the obstacle is child 0 and its tooltip trigger child 1, in
  // both lessons.
  ASSERT_EQ(stones->ChildCount(), 2u);
  Object* stone = stones->Child(0);
  float ground;
  ASSERT_TRUE(RoadHeightAt(level, 92.05f, ground));
  EXPECT_NEAR(stone->position().x, 92.05f, 1e-4f);
  EXPECT_NEAR(stone->position().y, ground, 1e-3f);
  EXPECT_FLOAT_EQ(stone->localScale().x, 10.0f);
  EXPECT_FLOAT_EQ(stone->localScale().y, 10.0f);
  EXPECT_EQ(stone->layer, Layers::kObstacle);

  auto* trigger = stones->Child(1)->GetComponent<TooltipTrigger>();
  ASSERT_NE(trigger, nullptr);
  EXPECT_EQ(world.builder().tooltipTrigger.get(), trigger);
  EXPECT_EQ(trigger->tooltip, TooltipTrigger::TooltipType::Jump);
  ASSERT_TRUE(RoadHeightAt(level, 80.05f, ground));
  EXPECT_NEAR(trigger->gameObject().position().x, 80.05f, 1e-4f);
  EXPECT_NEAR(trigger->gameObject().position().y, ground + 0.5f, 1e-3f);
}

TEST(BuildLevelTest, LevelOneTeachesTheBackflipOnARampThatSitsOnTheRoad) {
  GameWorld world(1);
  const Level& level = world.level();
  ASSERT_EQ(level.waves.size(), 1u);
  EXPECT_EQ(world.g().currentPalette, &world.data().paletteSet[1].palette[4]);

  Object* stones = level.stonesContainer.get();
  ASSERT_EQ(stones->ChildCount(), 2u);
  Object* ramp = stones->Child(0);
  EXPECT_EQ(XY(ramp->position()), (Vec2{83.52f, -8.2531f}));
  EXPECT_EQ(ramp->localScale(), (Vec3{4, 3, 1}));
  // The kicker's first surface point meets the snow, so the runners find no step.
  auto* collider = ramp->GetComponent<PolygonCollider>();
  ASSERT_NE(collider, nullptr);
  // The path is in the ramp's own space, so its first point has to go through the 4 by 3 scale
  // before it can be compared with the road. The ramp's position is a fixed pair of numbers, so a
  // change to the road's shape can leave it floating or buried, and this check catches that.
  const Vec3 start = ramp->TransformPoint({collider->path().front().x, collider->path().front().y, 0});
  float ground;
  ASSERT_TRUE(RoadHeightAt(level, start.x, ground));
  EXPECT_NEAR(start.y, ground, 0.15f);

  auto* trigger = stones->Child(1)->GetComponent<TooltipTrigger>();
  ASSERT_NE(trigger, nullptr);
  EXPECT_EQ(world.builder().tooltipTrigger.get(), trigger);
  EXPECT_EQ(trigger->tooltip, TooltipTrigger::TooltipType::Backflip);
  EXPECT_EQ(XY(trigger->gameObject().position()), (Vec2{87.0f, -4.17f}));
}

TEST(BuildLevelTest, LaterLevelsDrawTheirPaletteFromTheirTimeOfDay) {
  GameWorld world(2);
  for (int N = 2; N <= 40; ++N) {
    if (N > 2) world.Rebuild(N);
    const auto& set = world.data().paletteSet[static_cast<size_t>(N % 4)].palette;
    const Data::Palette* p = world.g().currentPalette;
    // The address must lie inside the set for N % 4, whichever entry was drawn: level 5 uses set
    // 1, level 40 set 0.
    EXPECT_TRUE(p >= set.data() && p < set.data() + set.size()) << "level " << N;
    EXPECT_FALSE(world.builder().tooltipTrigger) << "only the first two levels have a lesson";
  }
}

TEST(BuildLevelTest, TellsTheForestTheTimeOfDayAndWhetherTheSkyIsClear) {
  GameWorld world(0);
  // Level 0 was built before this object was registered, so the values read below can come only
  // from the rebuilds.
  auto* forest = world.scene().CreateObject("Forest")->AddComponent<ForestSoundController>();
  world.g().forestSoundController = forest;
  for (int N : {2, 3, 4, 7}) {
    world.Rebuild(N);
    EXPECT_EQ(forest->dayTime, N % 4);
    EXPECT_EQ(forest->isSunny, world.g().currentPalette->sunType != SunType::None) << "level " << N;
  }
  world.g().forestSoundController = nullptr;
}

// Level 0 takes entry 1 of set 0 and level 1 takes entry 4 of set 1, hence at least 2 and 5
// entries. Later levels index the sets by N % 4 and draw from them, so there must be four and none
// may be empty.
TEST(BuildLevelTest, PaletteTableHasWhatTheLessonsPick) {
  GameWorld world(0);
  const auto& sets = world.data().paletteSet;
  ASSERT_EQ(sets.size(), 4u);
  EXPECT_GE(sets[0].palette.size(), 2u);
  EXPECT_GE(sets[1].palette.size(), 5u);
  for (const auto& s : sets) EXPECT_FALSE(s.palette.empty());
}

TEST(BuildLevelTest, EveryBuildWritesALevelEvent) {
  GameWorld world(0);
  char* text = nullptr;
  size_t size = 0;
  std::FILE* out = open_memstream(&text, &size);
  EventLog events(out, &world.scene().time());
  // Attached after the world's first build, so that build writes nothing here and the two rebuilds
  // account for both lines counted at the end.
  world.scene().services().events = &events;
  const float finish6 = world.Rebuild(6).finishPosX;
  world.Rebuild(0);
  // Detached before the stream closes, so no later event goes to a closed file. Closing it then
  // completes text and size, and the buffer must be freed by the caller.
  world.scene().services().events = nullptr;
  std::fclose(out);
  const std::string lines(text, size);
  std::free(text);
  EXPECT_NE(lines.find("\"ev\":\"level\",\"num\":6,\"finishPosX\":" + std::to_string(static_cast<int>(finish6)) + "}"),
            std::string::npos)
      << lines;
  EXPECT_NE(lines.find("\"ev\":\"level\",\"num\":0,\"finishPosX\":135}"), std::string::npos) << lines;
  EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 2);
}

}  // namespace
}  // namespace sledrun
