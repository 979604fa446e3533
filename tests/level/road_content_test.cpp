// What stands on the road: the coin patterns on a hand-made road with a crest and a gap, the placement
// rules on the built levels, the coins a player took staying taken, and the kept probe answers placing
// what the full probing places.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "app/dump_level.h"
#include "core/layers.h"
#include "core/placement.h"
#include "core/pref_keys.h"
#include "core/sys_prefs.h"
#include "level/game_world.h"
#include "platform/engine/edge_collider.h"
#include "platform/engine/polygon_collider.h"
#include "platform/log.h"
#include "util/sys.h"

namespace sledrun {
namespace {

// The game's world at level N, with no coins saved as taken.
struct RoadWorld {
  explicit RoadWorld(int N) : world(N) {
    world.scene().services().prefs->DeleteKey(PrefKeys::kCoinsArray);
    world.Rebuild(N);
  }
  Level& level() { return world.level(); }
  Preferences& prefs() { return *world.scene().services().prefs; }
  GameWorld world;
};

struct Placed {
  std::vector<std::pair<Level::ObstacleKind, Vec3>> obstacles;
  std::vector<Vec3> coins;  // by id; an empty slot is far away
  std::vector<Vec3> sky;    // birds and clouds, in order
  bool operator==(const Placed&) const = default;
};

Placed Take(const Level& level) {
  Placed p;
  for (const Level::Obstacle& o : level.obstacles) p.obstacles.push_back({o.kind, o.object->position()});
  for (const Ref<Object>& c : level.coinsArray) p.coins.push_back(c ? c->position() : Vec3{-1e9f, -1e9f, -1e9f});
  for (const Object* o : level.cloudsContainer->children()) p.sky.push_back(o->position());
  return p;
}

// --- The coin patterns on a hand-made road ---------------------------------------------------------

// The road falls to x = 58, rises to a crest at 61, falls to the gap at 170, and goes on past it from
// 182. The gap is cliff rock all the way, or has a hole in its middle where the probes find nothing.
constexpr Vec2 kRoadA[] = {{0, 0}, {58, -2}, {61, -1}, {170, -12}};
constexpr Vec2 kRoadB[] = {{182, -14}, {300, -26}};
constexpr float kFixtureFinish = 306;

float RoadY(float x) {
  auto along = [x](const Vec2* p, size_t n, float& y) {
    for (size_t i = 0; i + 1 < n; ++i)
      if (x >= p[i].x && x <= p[i + 1].x) {
        y = p[i].y + (p[i + 1].y - p[i].y) * (x - p[i].x) / (p[i + 1].x - p[i].x);
        return true;
      }
    return false;
  };
  float y = NAN;
  if (!along(kRoadA, std::size(kRoadA), y)) along(kRoadB, std::size(kRoadB), y);
  return y;
}

// The built level is replaced by the hand-made road, and its coins are placed.
Level& FixtureRoad(GameWorld& world, bool holeInGap) {
  world.level().Clear();
  world.level().Destroy();
  world.scene().FlushDestroyed();
  Scene& s = world.scene();
  Object* root = s.CreateObject("FixtureLevel");
  Level* level = root->AddComponent<Level>();
  level->coinsContainer = s.CreateObject("Coins", root);
  level->stonesContainer = s.CreateObject("Stones", root);
  level->cloudsContainer = s.CreateObject("Clouds", root);
  level->finishPosX = kFixtureFinish;
  level->slope = -0.1f;
  world.g().currentLevel = level;

  auto road = [&](std::vector<Vec2> points) {
    Object* o = s.CreateObject("Road", root);
    o->layer = Layers::kRoad;
    o->AddComponent<EdgeCollider>()->SetPoints(std::move(points));
  };
  road({std::begin(kRoadA), std::end(kRoadA)});
  road({std::begin(kRoadB), std::end(kRoadB)});
  auto rock = [&](float x0, float x1) {
    Object* o = s.CreateObject("Rock", root);
    o->layer = Layers::kRoad;
    o->tag = Tags::kCliff;
    o->AddComponent<PolygonCollider>()->SetPath({{x0, -40}, {x1, -40}, {x1, -13}, {x0, -13}});
  };
  if (holeInGap) {
    rock(170, 175);
    rock(177, 182);
  } else {
    rock(170, 182);
  }
  world.scene().services().prefs->DeleteKey(PrefKeys::kCoinsArray);
  world.builder().CreateCoins(level->coinsContainer.get());
  return *level;
}

std::vector<Vec3> GroundCoins(const Level& level) {
  std::vector<Vec3> out;
  for (const Ref<Object>& c : level.coinsArray)
    if (c && c->position().z != 0) out.push_back(c->position());
  return out;
}

TEST(RoadContentTest, CoinPatternsOnAHandMadeRoad) {
  struct Case {
    bool holeInGap;
    int gapArcCoins;  // the coins between the last road sample before the gap and the first after it
  };
  for (const Case c : {Case{false, 6}, Case{true, 0}}) {
    SCOPED_TRACE(c.holeInGap ? "a hole in the gap" : "cliff rock under the whole gap");
    RoadWorld rw(2);
    const Level& level = FixtureRoad(rw.world, c.holeInGap);
    const std::vector<Vec3> coins = GroundCoins(level);

    // The crest arc: launched from the sample on the rise, following the curve over the next 20
    // samples for 6 to 12 coins.
    const float y0 = RoadY(60.001f), y19 = RoadY(98.001f);
    size_t at = 0;
    while (at < coins.size() && coins[at].x < 60) ++at;
    ASSERT_LT(at, coins.size());
    EXPECT_EQ(coins[at].x, 60);
    int arc = 0;
    for (size_t j = at; j < coins.size(); ++j, ++arc) {
      const float t = static_cast<float>(arc) / 19.0f;
      const float curve = Sys::WaveLerp(y0 + 1, y0 + 2.1f, y19 + 1, t);
      if (coins[j].x != 60 + 2.0f * arc || std::fabs(coins[j].y - curve) > 1e-3f) break;
    }
    EXPECT_GE(arc, 6);
    EXPECT_LE(arc, 12);

    // Over the gap: an arc from 2.5 above the last road sample up to 3.5 in the middle, or nothing when
    // a probe in it found nothing. No coin stands where the probe missed.
    const float yL = RoadY(168.001f);
    std::vector<Vec3> over;
    for (const Vec3& p : coins)
      if (p.x > 168 && p.x < 182) over.push_back(p);
    ASSERT_EQ(static_cast<int>(over.size()), c.gapArcCoins);
    for (size_t m = 0; m < over.size(); ++m) {
      EXPECT_EQ(over[m].x, 170 + 2.0f * m);
      EXPECT_NEAR(over[m].y, Sys::WaveLerp(yL + 1, yL + 2, yL + 1, (m + 1) / 6.0f) + 1.5f, 1e-3f);
    }
    if (!over.empty()) {
      EXPECT_NEAR(over[2].y, yL + 3.5f, 1e-3f);
    }

    // Everything else on the ground is a single coin, one or two units above it, never on neighbouring
    // samples.
    for (size_t j = 0; j < coins.size(); ++j) {
      if ((j >= at && j < at + static_cast<size_t>(arc)) || (coins[j].x > 168 && coins[j].x < 182)) continue;
      const float lift = coins[j].y - RoadY(coins[j].x + 0.001f);
      EXPECT_TRUE(std::fabs(lift - 1) < 1e-3f || std::fabs(lift - 2) < 1e-3f) << "at x = " << coins[j].x;
      if (j > 0 && !(j - 1 >= at && j - 1 < at + static_cast<size_t>(arc))) {
        EXPECT_GT(coins[j].x - coins[j - 1].x, 2);
      }
    }
  }
}

// --- The rules on the built levels -----------------------------------------------------------------

TEST(RoadContentTest, PlacementRulesOnEveryLevel) {
  RoadWorld rw(2);
  for (int N = 2; N <= 60; ++N) {
    SCOPED_TRACE(testing::Message() << "level " << N);
    rw.prefs().DeleteKey(PrefKeys::kCoinsArray);
    const Level& level = rw.world.Rebuild(N);
    const float fix = rw.world.builder().raycastFix;

    ASSERT_FALSE(level.obstacles.empty());
    float last = -1e9f;
    for (const Level::Obstacle& o : level.obstacles) {
      const float x = o.object->position().x;
      EXPECT_GE(x, 90);
      EXPECT_LE(x, level.finishPosX - 35 + fix);
      EXPECT_GE(x - last, 30);
      EXPECT_EQ(o.object->parent(), level.stonesContainer.get());
      last = x;
    }

    // Coin ids are their slots, every coin is there on a first build, and the store says so.
    ASSERT_FALSE(level.coinsArray.empty());
    for (size_t j = 0; j < level.coinsArray.size(); ++j) {
      ASSERT_TRUE(level.coinsArray[j]);
      EXPECT_EQ(level.coinsArray[j]->GetComponent<CoinSlot>()->id, static_cast<int>(j));
      const Vec3 p = level.coinsArray[j]->position();
      if (p.z == 0) {  // a sky coin
        EXPECT_GE(p.x, 100);
        EXPECT_LT(p.x, level.finishPosX - 2);
      }
    }
    EXPECT_EQ(Sys::LoadBoolArray(rw.prefs(), PrefKeys::kCoinsArray), std::vector<bool>(level.coinsArray.size(), true));

    std::vector<Vec3> birds;
    for (const Object* o : level.cloudsContainer->children())
      if (const FlightHeight* f = o->GetComponent<FlightHeight>()) {
        const Vec3 p = o->position();
        EXPECT_GE(f->height, 20);
        EXPECT_LE(f->height, 33);
        EXPECT_FLOAT_EQ(p.y, f->height + level.slope * p.x);
        birds.push_back(p);
      }
    EXPECT_EQ(!birds.empty(), level.finishPosX - 100 > 500);
    for (size_t b = 0; b < birds.size(); ++b) {
      if (b == 0) {
        EXPECT_EQ(birds[b].x, 200);
      } else {
        const float gap = birds[b].x - birds[b - 1].x;
        EXPECT_GE(gap, 40);
        EXPECT_LE(gap, 180);
        EXPECT_EQ(std::fmod(gap, 20.0f), 0);
      }
      EXPECT_LT(birds[b].x, level.finishPosX);
    }
    // The plane pickup only on long roads, near the x drawn for it (a probe over a gap may find nothing,
    // and then there is none).
    if (const Object* aircraft = level.bonusAircraft.get()) {
      EXPECT_GT(level.finishPosX - 100, 400);
      EXPECT_GE(aircraft->position().x, 100 - 14);
      EXPECT_LE(aircraft->position().x, level.finishPosX - 400 + fix + 14);
      EXPECT_EQ(aircraft->parent(), level.coinsContainer.get());
    }
  }
}

TEST(RoadContentTest, TheLessonsHaveNothingOnTheRoad) {
  RoadWorld rw(2);
  for (int N : {0, 1}) {
    SCOPED_TRACE(testing::Message() << "level " << N);
    const Level& level = rw.world.Rebuild(N);
    EXPECT_TRUE(level.coinsArray.empty());
    EXPECT_TRUE(level.obstacles.empty());
    EXPECT_FALSE(level.bonusAircraft);
    EXPECT_TRUE(level.coinsContainer->children().empty());
    EXPECT_TRUE(level.cloudsContainer->children().empty());
  }
}

TEST(RoadContentTest, TheSameNumberPrintsTheSameRecord) {
  RoadWorld rw(2);
  for (int N = 0; N <= 40; ++N) {
    rw.prefs().DeleteKey(PrefKeys::kCoinsArray);
    const std::string first = LevelJson(rw.world.Rebuild(N), N);
    rw.world.Rebuild(N + 1);
    rw.prefs().DeleteKey(PrefKeys::kCoinsArray);
    const Level& again = rw.world.Rebuild(N);
    EXPECT_EQ(LevelJson(again, N), first) << "level " << N;
    if (N >= 13) {
      EXPECT_NE(first.find("\"birds\":[{\"x\":200,"), std::string::npos) << first;
      EXPECT_NE(first.find(again.bonusAircraft ? "\"aircraft\":{\"x\":" : "\"aircraft\":null"), std::string::npos) << first;
    }
    if (N >= 2) {
      EXPECT_NE(first.find(",\"coins\":[{\"id\":0,\"x\":"), std::string::npos) << first;
      EXPECT_NE(first.find("\"obstacles\":[{\"kind\":"), std::string::npos) << first;
      EXPECT_NE(first.find("\"clouds\":[{\"x\":"), std::string::npos) << first;
    }
  }
}

TEST(RoadContentTest, KeptProbeAnswersPlaceWhatFullProbingPlaces) {
  RoadWorld rw(2);
  LevelBuilder& builder = rw.world.builder();
  for (int N = 2; N <= 60; ++N) {
    SCOPED_TRACE(testing::Message() << "level " << N);
    builder.spacingCheck = LevelBuilder::SpacingCheck::Probes;
    rw.prefs().DeleteKey(PrefKeys::kCoinsArray);
    const Placed probed = Take(rw.world.Rebuild(N));
    builder.spacingCheck = LevelBuilder::SpacingCheck::KeptAnswers;
    rw.prefs().DeleteKey(PrefKeys::kCoinsArray);
    const Placed kept = Take(rw.world.Rebuild(N));
    EXPECT_EQ(kept, probed);
  }
}

// --- Coins taken before a crash --------------------------------------------------------------------

TEST(RoadContentTest, ATakenCoinStaysTakenAndEveryOtherKeepsItsPlaceAndId) {
  RoadWorld rw(12);
  const Placed before = Take(rw.level());
  ASSERT_GT(before.coins.size(), 7u);
  std::vector<bool> flags(before.coins.size(), true);
  flags[5] = false;
  Sys::SaveBoolArray(rw.prefs(), PrefKeys::kCoinsArray, flags);

  const Level& again = rw.world.Rebuild(12);
  ASSERT_EQ(again.coinsArray.size(), before.coins.size());
  EXPECT_FALSE(again.coinsArray[5]);
  EXPECT_EQ(again.coinsArray[6]->GetComponent<CoinSlot>()->id, 6);
  Placed expected = before;
  expected.coins[5] = {-1e9f, -1e9f, -1e9f};
  EXPECT_EQ(Take(again), expected) << "every other coin, obstacle, bird and cloud where it was";
  EXPECT_EQ(Sys::LoadBoolArray(rw.prefs(), PrefKeys::kCoinsArray), flags) << "the saved flags are not rewritten";

  // A shorter saved array: the coins past its end are all there.
  Sys::SaveBoolArray(rw.prefs(), PrefKeys::kCoinsArray, {true, false});
  const Level& shorter = rw.world.Rebuild(12);
  EXPECT_FALSE(shorter.coinsArray[1]);
  for (size_t j = 2; j < shorter.coinsArray.size(); ++j) EXPECT_TRUE(shorter.coinsArray[j]) << "coin " << j;
}

// --- A scene without the road's templates ----------------------------------------------------------

TEST(RoadContentTest, MissingTemplatesAreToldOnceAndTheLevelStillBuilds) {
  std::vector<std::string> lines;
  SetLogSink([&](std::string_view line) { lines.emplace_back(line); });
  {
    GameWorld world(2);
    world.data().pfb_Coin = nullptr;
    world.Rebuild(3);
    const Level& level = world.Rebuild(17);
    EXPECT_TRUE(level.coinsArray.empty());
    EXPECT_TRUE(level.obstacles.empty());
    EXPECT_TRUE(level.finishTrigger);
  }
  SetLogSink({});
  int told = 0;
  for (const std::string& l : lines)
    if (l.find("content fault") != std::string::npos) {
      ++told;
      EXPECT_NE(l.find("pfb_Coin"), std::string::npos) << l;
    }
  EXPECT_EQ(told, 1);
}

}  // namespace
}  // namespace sledrun
