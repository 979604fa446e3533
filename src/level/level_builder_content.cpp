// What stands on the road of levels 2 and up: obstacles, coins, birds, the plane pickup and the clouds.
// Every draw comes from the build's seeded sequence in a fixed order, so a saved coin id names the same
// coin whenever the level is rebuilt.
#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "core/data.h"
#include "core/globals.h"
#include "core/layers.h"
#include "core/placement.h"
#include "core/pref_keys.h"
#include "core/sys_prefs.h"
#include "level/level.h"
#include "level/level_builder.h"
#include "platform/engine/collider.h"
#include "platform/engine/object.h"
#include "platform/engine/polygon_collider.h"
#include "platform/engine/scene.h"
#include "platform/log.h"
#include "util/check.h"
#include "util/extension_method.h"
#include "util/random.h"
#include "util/sys.h"

namespace sledrun {
namespace {

constexpr float kProbeHeight = 1000.0f;
constexpr float kProbeLength = 100000.0f;
constexpr float kObstacleProbeLength = 10000000.0f;

// Coins. The ground is sampled every kCoinStep units from kCoinFirstX to kCoinEndBeforeFinish short of
// the finish, each probe a hair right of its sample, and retried a hair around it where it missed.
constexpr int kCoinFirstX = 50;
constexpr int kCoinStep = 2;
constexpr float kCoinEndBeforeFinish = 6.0f;
constexpr float kCoinProbeNudge = 0.001f;
constexpr int kCoinRetryFirst = -2;
constexpr int kCoinRetryLast = 1;
constexpr int kPatternWindow = 20;  // samples a pattern looks ahead over
constexpr int kArcCoinsMin = 5, kArcCoinsEnd = 12;
constexpr int kArcPauseMin = 50, kArcPauseEnd = 200;
constexpr int kGapGuardMargin = 15;
constexpr float kArcLift = 1.0f, kArcCrestLift = 2.1f;
constexpr float kGapArcLift = 1.0f, kGapArcCrestLift = 2.0f, kGapArcRaise = 1.5f;
constexpr float kSingleLift = 1.0f;
constexpr float kSingleHighChance = 0.6f;  // a draw above this puts a single coin a unit higher
constexpr int kSinglePauseMin = 1, kSinglePauseEnd = 10;
constexpr float kGroundCoinZ = 1.5f;
// The sky rows along the road line, and the clouds around them.
constexpr int kSkyFirstX = 100;
constexpr float kSkyEndBeforeFinish = 2.0f;
constexpr int kFirstRowMin = 4, kFirstRowEnd = 15;
constexpr float kFirstRowBase = 23.0f;
constexpr int kRowGapMin = 2, kRowGapEnd = 10;
constexpr int kRowLengthMin = 1, kRowLengthEnd = 4, kRowLengthUnit = 10;
constexpr int kRowBaseMin = 24, kRowBaseEnd = 30;
constexpr float kCloudOffMin = 3.0f, kCloudOffMax = 5.0f;
constexpr int kCloudGapMin = 5, kCloudGapEnd = 20;
constexpr float kCloudScale = 10.0f;

// Obstacles stand from kObstacleFirstX to kObstacleEndBeforeFinish short of the finish, on ground that
// has fallen for a while, and never within kObstacleWindow of another.
constexpr int kObstacleFirstX = 90;
constexpr float kObstacleEndBeforeFinish = 35.0f;
constexpr int kMinGapMin = 8, kMinGapEnd = 14;
constexpr int kObstacleWindowLeft = 30, kObstacleWindowRight = 29;
constexpr int kNextObstacleMin = 30, kNextObstacleEnd = 80;
constexpr float kHedgehogChance = 0.95f;  // a draw above this makes the obstacle a hedgehog
constexpr Vec3 kObstacleScale{10.0f, 10.0f, 1.0f};
constexpr int kObstacleStretch = 64;  // probes asked at once

// Birds, from kFirstBirdX on, kBirdGapUnit times a draw apart.
constexpr int kFirstBirdX = 200;
constexpr int kBirdHeightMin = 20, kBirdHeightEnd = 34;
constexpr int kBirdGapMin = 2, kBirdGapEnd = 10, kBirdGapUnit = 20;
constexpr float kBirdZ = -1.0f;

// The plane pickup: how far either way it looks for road when it lands on a stone, and its height.
constexpr int kAircraftRoadSearch = 14;
constexpr float kAircraftHeight = 1.0f;

RaycastHit Probe(Scene& scene, float x, LayerMask mask, float length = kProbeLength) {
  return Physics2D::Raycast(scene, {x, kProbeHeight}, {0.0f, -1.0f}, length, mask);
}

// Probes at first, first + 1, ... (count of them, each nudged right by nudge) against one state of the world.
std::vector<RaycastHit> ProbeRow(Scene& scene, int first, int count, float nudge, LayerMask mask,
                                 float length = kProbeLength) {
  std::vector<Vec2> origins;
  origins.reserve(static_cast<size_t>(std::max(count, 0)));
  for (int k = 0; k < count; ++k) origins.push_back({static_cast<float>(first + k) + nudge, kProbeHeight});
  return Physics2D::RaycastAll(scene, origins, {0.0f, -1.0f}, length, mask);
}

bool OnLayer(const RaycastHit& hit, int layer) { return hit && hit.collider->gameObject().layer == layer; }
bool OnCliff(const RaycastHit& hit) { return hit && hit.collider->gameObject().tag == Tags::kCliff; }

void Refresh(Collider* c) {
  if (!c) return;
  c->SetEnabled(false);
  c->SetEnabled(true);
}

}  // namespace

bool LevelBuilder::HasRoadContent() {
  const Data& data = *Globals::Of(scene()).data;
  std::string missing;
  auto need = [&](bool present, const char* name) {
    if (!present) missing += std::string(missing.empty() ? "" : ", ") + name;
  };
  need(!data.pfb_Stones.empty(), "pfb_Stones");
  need(!data.pfb_Branches.empty(), "pfb_Branches");
  need(!data.pfb_Stumps.empty(), "pfb_Stumps");
  need(static_cast<bool>(data.pfb_Hedgehog), "pfb_Hedgehog");
  need(static_cast<bool>(data.pfb_Coin), "pfb_Coin");
  need(!data.pfb_Clouds.empty(), "pfb_Clouds");
  need(static_cast<bool>(data.pfb_Bird), "pfb_Bird");
  need(static_cast<bool>(data.pfb_Aircraft), "pfb_Aircraft");
  if (missing.empty()) return true;
  if (!contentFaultTold_)
    LogLine("content fault: the scene has no " + missing + "; levels from 2 up are built without obstacles, coins, "
            "birds, plane or clouds");
  contentFaultTold_ = true;
  return false;
}

void LevelBuilder::BuildRoadContent(Level& level) {
  if (!HasRoadContent()) return;
  Random& random = scene().random();
  CreateObstacles(level.stonesContainer.get());
  CreateCoins(level.coinsContainer.get());
  if (level.finishPosX - 100 > 400) {
    if (level.finishPosX - 100 > 500) CreateBirds(level.cloudsContainer.get());
    const float posX = random.Range(100.0f, level.finishPosX - 400);
    if (Object* aircraft = CreateBonusAircraft(level.coinsContainer.get(), posX)) {
      Vec3 p = aircraft->position();
      p.y += static_cast<float>(random.Range(0, 3));
      aircraft->SetPosition(p);
      level.bonusAircraft = aircraft;
    }
  }
}

void LevelBuilder::CreateObstacles(Object* container) {
  Globals& g = Globals::Of(scene());
  const Data& data = *g.data;
  Level& level = *g.currentLevel;
  Random& random = scene().random();

  using Kind = Level::ObstacleKind;
  const Template* stone = &ExtensionMethod::GetRandom(random, data.pfb_Stones);
  const Template* branch = &ExtensionMethod::GetRandom(random, data.pfb_Branches);
  const Template* stump = &ExtensionMethod::GetRandom(random, data.pfb_Stumps);
  const std::array<Kind, 3> kinds{Kind::Stone, Kind::Branch, Kind::Stump};
  auto templateOf = [&](Kind k) -> const Template& {
    switch (k) {
      case Kind::Stone: return *stone;
      case Kind::Branch: return *branch;
      case Kind::Stump: return *stump;
      case Kind::Hedgehog: break;
    }
    return data.pfb_Hedgehog;
  };

  obstacleProbes_.clear();
  keptAnswersExact_ = true;
  int count = 0;  // of the whole x from kObstacleFirstX that lie before the end
  while (static_cast<float>(kObstacleFirstX + count) < level.finishPosX - kObstacleEndBeforeFinish) ++count;
  // With kept answers the ground is asked a stretch at a time, and asked again after each obstacle.
  std::vector<RaycastHit> stretch;
  int stretchFirst = 0;
  auto probe = [&](int k) -> RaycastHit {
    const int x = kObstacleFirstX + k;
    if (!KeptAnswers()) return Probe(scene(), static_cast<float>(x) + raycastFix, Layers::kStoneMask, kObstacleProbeLength);
    if (k < stretchFirst || k >= stretchFirst + static_cast<int>(stretch.size())) {
      stretchFirst = k;
      stretch = ProbeRow(scene(), x, std::min(kObstacleStretch, count - k), raycastFix, Layers::kStoneMask,
                         kObstacleProbeLength);
    }
    return stretch[static_cast<size_t>(k - stretchFirst)];
  };

  int minGap = random.Range(kMinGapMin, kMinGapEnd);
  int nextAllowed = 0;
  int lastRise = kObstacleFirstX;
  for (int k = 0; k < count; ++k) {
    const int x = kObstacleFirstX + k;
    const RaycastHit hit = probe(k);
    if (!hit) continue;
    if (hit.normal.x < 0) lastRise = x;
    if (x < nextAllowed || x <= lastRise + minGap) continue;
    if (ObstacleNear(x)) continue;

    Kind kind = ExtensionMethod::GetRandom(random, std::span<const Kind>(kinds));
    if (random.Value() > kHedgehogChance) kind = Kind::Hedgehog;
    Object* obstacle = scene().Instantiate(templateOf(kind), Vec3{0, 0, 0}, 0.0f, container);
    obstacle->SetUp(hit.normal);
    obstacle->SetLocalScale(kObstacleScale);
    obstacle->SetPosition({hit.point.x, hit.point.y, 0.0f});
    Refresh(obstacle->GetComponent<PolygonCollider>());
    level.obstacles.push_back({kind, obstacle});
    if (KeptAnswers()) KeepObstacleProbes(*obstacle);

    nextAllowed = x + random.Range(kNextObstacleMin, kNextObstacleEnd);
    minGap = random.Range(kMinGapMin, kMinGapEnd);
    if (KeptAnswers()) {
      // A rise before nextAllowed - minGap can no longer keep the next candidate back, so the ground up
      // to there need not be asked; what lies past it is asked afresh, the new obstacle in place.
      stretch.clear();
      k = std::max(k, nextAllowed - minGap - kObstacleFirstX - 1);
    }
  }
}

bool LevelBuilder::KeptAnswers() const { return spacingCheck == SpacingCheck::KeptAnswers && keptAnswersExact_; }

bool LevelBuilder::ObstacleNear(int x) const {
  if (KeptAnswers()) {
    const auto it = obstacleProbes_.lower_bound(x - kObstacleWindowLeft);
    return it != obstacleProbes_.end() && *it <= x + kObstacleWindowRight;
  }
  for (int p = x - kObstacleWindowLeft; p <= x + kObstacleWindowRight; ++p)
    if (OnLayer(Probe(scene(), static_cast<float>(p) + raycastFix, Layers::kStoneMask), Layers::kObstacle)) return true;
  return false;
}

void LevelBuilder::KeepObstacleProbes(const Object& obstacle) {
  // The road never changes while obstacles go down, so a new obstacle can change only the probes that
  // cross its own extent; each of those is asked again, and the answers elsewhere still hold.
  float lo = INFINITY, hi = -INFINITY;
  for (const PolygonCollider* c : obstacle.GetComponentsInChildren<PolygonCollider>(true)) {
    const Object& owner = c->gameObject();
    for (const Vec2 p : c->path()) {
      const Vec3 w = owner.TransformPoint({p.x + c->offset->x, p.y + c->offset->y, 0.0f});
      lo = std::min(lo, w.x);
      hi = std::max(hi, w.x);
    }
  }
  if (!(lo <= hi)) {
    keptAnswersExact_ = false;  // an extent this cannot read: the window is probed in full from here on
    return;
  }
  // A unit of margin either side covers the physics' own rounding of the outline.
  const int first = static_cast<int>(std::floor(lo - raycastFix)) - 1;
  const int last = static_cast<int>(std::ceil(hi - raycastFix)) + 1;
  const std::vector<RaycastHit> again = ProbeRow(scene(), first, last - first + 1, raycastFix, Layers::kStoneMask);
  for (int p = first; p <= last; ++p) {
    if (OnLayer(again[static_cast<size_t>(p - first)], Layers::kObstacle))
      obstacleProbes_.insert(p);
    else
      obstacleProbes_.erase(p);
  }
}

void LevelBuilder::CreateCoins(Object* container) {
  Globals& g = Globals::Of(scene());
  const Data& data = *g.data;
  Level& level = *g.currentLevel;
  Random& random = scene().random();
  Preferences* prefs = scene().services().prefs;

  const bool saved = prefs && prefs->HasKey(PrefKeys::kCoinsArray);
  const std::vector<bool> flags = saved ? Sys::LoadBoolArray(*prefs, PrefKeys::kCoinsArray) : std::vector<bool>{};
  std::vector<Object*> slots;
  // Every pattern takes its slots and its draws whether or not its coins are still there, so the rest of
  // the level does not depend on which coins were taken.
  auto slot = [&](Vec3 pos) {
    const size_t s = slots.size();
    Object* coin = nullptr;
    if (!saved || s >= flags.size() || flags[s]) {
      coin = scene().Instantiate(data.pfb_Coin, Vec3{0, 0, 0}, 0.0f, container);
      coin->SetPosition(pos);
    }
    slots.push_back(coin);
  };

  // The ground profile.
  // Nothing moves while the ground is sampled, so the first probes of all samples are asked at once.
  std::vector<Vec2> origins;
  for (int x = kCoinFirstX; static_cast<float>(x) < level.finishPosX - kCoinEndBeforeFinish; x += kCoinStep)
    origins.push_back({static_cast<float>(x) + kCoinProbeNudge, kProbeHeight});
  std::vector<RaycastHit> samples = Physics2D::RaycastAll(scene(), origins, {0.0f, -1.0f}, kProbeLength, Layers::kStoneMask);
  const int count = static_cast<int>(samples.size());
  for (int i = 0; i < count; ++i) {
    RaycastHit& hit = samples[static_cast<size_t>(i)];
    const float fx = static_cast<float>(kCoinFirstX + kCoinStep * i);
    for (int j = kCoinRetryFirst; !hit && j <= kCoinRetryLast; ++j)
      hit = Probe(scene(), fx + static_cast<float>(j) * kCoinProbeNudge, Layers::kStoneMask);
  }
  auto xOf = [](int i) { return static_cast<float>(kCoinFirstX + kCoinStep * i); };
  auto yOf = [&](int i) { return samples[static_cast<size_t>(i)].point.y; };
  auto at = [&](int i) -> const RaycastHit& { return samples[static_cast<size_t>(i)]; };

  // The ground patterns.
  int nextArc = 0, gapGuard = 0, nextSingle = 0;
  constexpr int kLast = kPatternWindow - 1;
  for (int i = 0; i < count - kPatternWindow;) {
    if (!at(i)) {
      ++i;
      continue;
    }
    bool gapAhead = false;
    for (int j = i; j <= i + kLast; ++j) gapAhead = gapAhead || !at(j);

    if (!gapAhead && at(i).normal.x < 0 && at(i + 1).normal.x > 0 && !OnCliff(at(i)) && !OnCliff(at(i + kLast)) &&
        i >= nextArc) {
      // A crest: an arc of coins launched from it, the first part of a curve over the next 20 samples.
      const int k = random.Range(kArcCoinsMin, kArcCoinsEnd);
      for (int m = 0; m <= k; ++m) {
        const float t = static_cast<float>(m) / static_cast<float>(kLast);
        slot({xOf(i + m), Sys::WaveLerp(yOf(i) + kArcLift, yOf(i) + kArcCrestLift, yOf(i + kLast) + kArcLift, t),
              kGroundCoinZ});
      }
      const int end = i + k;
      nextArc = end + random.Range(kArcPauseMin, kArcPauseEnd);
      gapGuard = end + kLast;
      i = end + 1;
    } else if (OnCliff(at(i))) {
      // The probe fell on a gap's cliff: find the road either side of the gap.
      bool noHit = false;
      int left = i, right = i;
      for (int o = 0; o <= kLast && i - o >= 0; ++o) {
        const RaycastHit& h = at(i - o);
        if (!h) noHit = true;
        else if (!OnCliff(h)) {
          left = i - o;
          break;
        }
      }
      for (int o = 0; o <= kLast && i + o < count; ++o) {
        const RaycastHit& h = at(i + o);
        if (!h) noHit = true;
        else if (!OnCliff(h)) {
          right = i + o;
          break;
        }
      }
      const float v = random.Value();
      if (left > gapGuard + kGapGuardMargin && v > 0 && right - left >= 2 && !noHit) {
        const int n = right - left;
        const float yL = yOf(left);
        for (int m = 1; m <= n - 1; ++m) {
          const float t = static_cast<float>(m) / static_cast<float>(n - 1);
          slot({xOf(left + m), Sys::WaveLerp(yL + kGapArcLift, yL + kGapArcCrestLift, yL + kGapArcLift, t) + kGapArcRaise,
                kGroundCoinZ});
        }
      }
      i = right + 1;
    } else if (i > nextSingle) {
      const float lift = random.Value() > kSingleHighChance ? 1.0f : 0.0f;
      slot({xOf(i), yOf(i) + kSingleLift + lift, kGroundCoinZ});
      nextSingle = i + random.Range(kSinglePauseMin, kSinglePauseEnd);
      ++i;
    } else {
      ++i;
    }
  }

  // The sky rows, and the clouds about them.
  Object* clouds = level.cloudsContainer.get();
  const int first = random.Range(kFirstRowMin, kFirstRowEnd);
  int start = kSkyFirstX, end = kSkyFirstX + kCoinStep * first, nextCloud = 0;
  float base = kFirstRowBase;
  for (int x = kSkyFirstX; static_cast<float>(x) < level.finishPosX - kSkyEndBeforeFinish; x += kCoinStep) {
    const float fx = static_cast<float>(x);
    const float skyY = base + level.slope * fx;
    if (start <= x && x < end) slot({fx, skyY, 0.0f});
    if (x >= end) {
      start = end + kCoinStep * random.Range(kRowGapMin, kRowGapEnd);
      end = start + kRowLengthUnit * random.Range(kRowLengthMin, kRowLengthEnd);
      base = static_cast<float>(random.Range(kRowBaseMin, kRowBaseEnd));
    }
    if (x >= nextCloud) {
      const float off = random.Range(kCloudOffMin, kCloudOffMax);
      const int sign = Sys::RandomSign(random);
      CreateCloud(clouds, {fx, skyY + off * static_cast<float>(sign)});
      nextCloud = x + kCoinStep * random.Range(kCloudGapMin, kCloudGapEnd);
    }
  }

  level.coinsArray.assign(slots.size(), nullptr);
  for (size_t j = 0; j < slots.size(); ++j) {
    if (!slots[j]) continue;
    level.coinsArray[j] = slots[j];
    CoinSlot* coin = slots[j]->GetComponent<CoinSlot>();
    SLEDRUN_CHECK(coin, "the coin template carries no BonusCoin");
    coin->id = static_cast<int>(j);
  }
  if (!saved && prefs) Sys::SaveBoolArray(*prefs, PrefKeys::kCoinsArray, std::vector<bool>(slots.size(), true));
}

void LevelBuilder::CreateBirds(Object* container) {
  Globals& g = Globals::Of(scene());
  const Level& level = *g.currentLevel;
  Random& random = scene().random();
  for (int x = kFirstBirdX; static_cast<float>(x) < level.finishPosX;
       x += kBirdGapUnit * random.Range(kBirdGapMin, kBirdGapEnd)) {
    Object* bird = scene().Instantiate(g.data->pfb_Bird, Vec3{0, 0, 0}, 0.0f, container);
    FlightHeight* flight = bird->GetComponent<FlightHeight>();
    SLEDRUN_CHECK(flight, "the bird template carries no Bird");
    flight->height = static_cast<float>(random.Range(kBirdHeightMin, kBirdHeightEnd));
    const float fx = static_cast<float>(x);
    bird->SetPosition({fx, flight->height + level.slope * fx, kBirdZ});
  }
}

Object* LevelBuilder::CreateBonusAircraft(Object* container, float posX) {
  const RaycastHit hit = GroundProbe(posX, Layers::kStoneMask);
  if (!hit) return nullptr;
  Vec2 p = hit.point;
  if (OnLayer(hit, Layers::kObstacle)) {
    // Landed on a stone: the nearest road, looking left before right at each distance.
    for (int i = 1; i <= kAircraftRoadSearch; ++i) {
      const RaycastHit l = GroundProbe(hit.point.x - static_cast<float>(i), Layers::kStoneMask);
      if (OnLayer(l, Layers::kRoad)) {
        p = l.point;
        break;
      }
      const RaycastHit r = GroundProbe(hit.point.x + static_cast<float>(i), Layers::kStoneMask);
      if (OnLayer(r, Layers::kRoad)) {
        p = r.point;
        break;
      }
    }
  }
  Object* aircraft = scene().Instantiate(Globals::Of(scene()).data->pfb_Aircraft, Vec3{0, 0, 0}, 0.0f, container);
  aircraft->SetPosition({p.x, p.y + kAircraftHeight, 0.0f});
  return aircraft;
}

void LevelBuilder::CreateCloud(Object* container, Vec2 pos) {
  const Data& data = *Globals::Of(scene()).data;
  Object* cloud = scene().Instantiate(ExtensionMethod::GetRandom(scene().random(), data.pfb_Clouds), Vec3{0, 0, 0},
                                      0.0f, container);
  cloud->SetLocalScale(cloud->localScale() * kCloudScale);
  cloud->SetPosition({pos.x, pos.y, 0.0f});
}

}  // namespace sledrun
